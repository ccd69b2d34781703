// Opening a 60-sheet book with photos until its workspace has painted its first frame in the
// window (a book of several sheets opens on the overview), against reading the same file and
// rendering the current sheet alone at the view's size.
#include "BenchSupport.h"

#include "controller/DocumentManager.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// Notes when the watched window has last painted and flushed a frame: the clock stops at the
// first frame, not when the events that come after it have run.
class FrameClockApplication : public QApplication
{
public:
    using QApplication::QApplication;

    static FrameClockApplication* instance() { return static_cast<FrameClockApplication*>(qApp); }

    // From now on, the frames of window; null stops watching and keeps the last frame's time.
    void watch(const QWidget* window)
    {
        mWindow = window;
        if (window)
            mFramed = false;
    }
    bool framed() const { return mFramed; }
    std::chrono::steady_clock::time_point lastFrame() const { return mLastFrame; }

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool frame = receiver == mWindow && event->type() == QEvent::UpdateRequest;
        const bool handled = QApplication::notify(receiver, event);
        if (frame) {
            mLastFrame = std::chrono::steady_clock::now();
            mFramed = true;
        }
        return handled;
    }

private:
    const QWidget* mWindow = nullptr;
    bool mFramed = false;
    std::chrono::steady_clock::time_point mLastFrame;
};

constexpr int kSheets = 60;
const QSize kWindow(1400, 900);

QByteArray photo(int seed)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 37 % 360, 160, 200));
    QPainter painter(&image);
    painter.fillRect(QRect(seed % 300, 80, 200, 200), Qt::white);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// The saved book, made once: each sheet holds two photo boxes.
const QString& savedBookPath()
{
    static QTemporaryDir dir(QDir::homePath() + QStringLiteral("/bench-open-XXXXXX"));
    static const QString path = [] {
        ProductManager::instance()->loadProducts();
        Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
        QString error;
        std::unique_ptr<Project> project(product ? Project::projectFromProduct(product, true, &error) : nullptr);
        if (!project)
            std::abort();
        project->lockUndoStack();
        QList<Sheet*> sheets;
        for (int i = 0; i < kSheets; ++i) {
            auto* sheet = new Sheet();
            sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
            for (int box = 0; box < 2; ++box) {
                const QString id = project->dbFile()->addImage(photo(i * 2 + box), DbFile::ImageTypeImage, QString());
                auto* item = new ImageItem();
                item->init(QPointF(20.0 + box * 300.0, 20.0), QSizeF(260.0, 200.0));
                item->setImageHash(id);
                // Fitted to its frame, as a placed photo is: without a size a box draws nothing.
                item->setImagePos(QPointF((260.0 - 200.0 * 4.0 / 3.0) / 2.0, 0.0));
                item->setImageSize(QSizeF(200.0 * 4.0 / 3.0, 200.0));
                sheet->currentLayer()->appendItem(item);
            }
            sheets.append(sheet);
        }
        project->appendSheets(sheets);
        project->setCurrentSheet(sheets.at(kSheets / 2));
        project->unlockUndoStack();
        const QString file = dir.filePath(QStringLiteral("book.tsv"));
        if (!project->saveAs(file, &error))
            std::abort();
        return file;
    }();
    return path;
}

std::unique_ptr<Document> openBook(benchmark::State& state)
{
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(savedBookPath(), &error));
    if (!document || !Document::toProject(document.get()))
        state.SkipWithError("the saved book does not open");
    return document;
}

// The main window's stack of workspaces, made and shown once: the program shows an opened
// book's workspace in its window, whose buffer is there already, not in a new window, and under
// the style and style sheet the window's content has.
QStackedWidget* hostWindow()
{
    static QStackedWidget* const host = [] {
        auto* stack = new QStackedWidget();
        GuiBase::applyCustomStyle(stack);
        GuiBase::applyStyleSheet(stack);
        stack->resize(kWindow);
        stack->addWidget(new QWidget(stack));
        stack->show();
        QApplication::processEvents();
        return stack;
    }();
    return host;
}

// The workspace of an opened book shown as the document manager opens a book (added to the
// window's stack, set active, then made the current one; no sheet is shown) and the events that
// follow run once; the window's last frame in them is the one timed and grabbed. The frame is
// taken from the window as it was painted: grabbing the view itself would render it again.
std::unique_ptr<DrawingProjectWidget> showWorkspace(Project* project, QImage& frame)
{
    QStackedWidget* host = hostWindow();
    auto widget = std::make_unique<DrawingProjectWidget>(project, nullptr);
    host->addWidget(widget.get());
    widget->setActive(nullptr);
    host->setCurrentWidget(widget.get());
    FrameClockApplication::instance()->watch(host);
    QApplication::processEvents();
    FrameClockApplication::instance()->watch(nullptr);
    const QWidget* viewport = widget->drawingView()->viewport();
    const QRect area(viewport->mapTo(host, QPoint(0, 0)), viewport->size());
    frame = host->screen()
                ->grabWindow(host->winId(), area.x(), area.y(), area.width(), area.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
    return widget;
}

// Takes a workspace off the window again, as closing its book does.
void closeWorkspace(std::unique_ptr<DrawingProjectWidget> widget)
{
    widget->setInActive();
    hostWindow()->removeWidget(widget.get());
    widget.reset();
    hostWindow()->setCurrentIndex(0);
    QApplication::processEvents();
}

// Whether two pictures of one frame agree: painted at another origin, the stripes of the
// warning overlays fall a pixel apart here and there, while a blank or stale frame differs in
// every box.
bool sameFrame(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return false;
    qint64 apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int difference = std::max({std::abs(qRed(left[x]) - qRed(right[x])),
                                             std::abs(qGreen(left[x]) - qGreen(right[x])),
                                             std::abs(qBlue(left[x]) - qBlue(right[x]))});
            apart += difference > 64 ? 1 : 0;
        }
    }
    return apart * 100 < qint64(a.width()) * a.height() * 3;
}

// The size of the workspace's view in the window, found once by showing a workspace untimed;
// the sheet render of the floor is made at that size.
QSize viewSize(benchmark::State& state)
{
    static const QSize size = [&state] {
        std::unique_ptr<Document> document = openBook(state);
        Project* project = document ? Document::toProject(document.get()) : nullptr;
        if (!project)
            return QSize();
        QImage frame;
        std::unique_ptr<DrawingProjectWidget> widget = showWorkspace(project, frame);
        // What the window shows is what the view painted, or the benchmark would time no frame.
        const QImage painted = widget->drawingView()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QSize shown = widget->drawingView()->viewport()->size();
        closeWorkspace(std::move(widget));
        return frame.size() == shown && sameFrame(frame, painted) ? shown : QSize();
    }();
    if (size.isEmpty())
        state.SkipWithError("the window does not show the view's painted frame");
    return size;
}

// The book, made once, then read and rendered once untimed: the first reading of the file and
// the first decoding of its photos are paid by neither benchmark, whichever runs first.
void prepareBook(benchmark::State& state)
{
    static const bool prepared = [&state] {
        std::unique_ptr<Document> document = openBook(state);
        Project* project = document ? Document::toProject(document.get()) : nullptr;
        if (!project)
            return false;
        const QImage frame = project->currentSheet()->createThumbnail(QSizeF(viewSize(state)), PaintContextThumbnail);
        return !frame.isNull();
    }();
    Q_UNUSED(prepared);
}

void openToFirstPaint(benchmark::State& state)
{
    // Making the book is no part of opening it. Nor is the application's start: its document
    // manager runs and its window has drawn text before any project opens (the first
    // workspace's scene made the manager here, and its first text loaded the fonts, inside the
    // first measured run).
    prepareBook(state);
    DocumentManager::instance();
    QFontDatabase::families();
    // One untimed opening, as the sheet render has one in prepareBook: what a session pays once
    // (the first polish of the workspace's widget kinds, the first large buffers, the settings'
    // first write) otherwise weighed on the first of the five measured openings alone.
    {
        std::unique_ptr<Document> document = openBook(state);
        if (Project* project = document ? Document::toProject(document.get()) : nullptr) {
            QImage frame;
            closeWorkspace(showWorkspace(project, frame));
        }
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Document> document = openBook(state);
        Project* project = document ? Document::toProject(document.get()) : nullptr;
        if (!project)
            break;
        QImage frame;
        std::unique_ptr<DrawingProjectWidget> widget = showWorkspace(project, frame);
        // The window's last frame before the grab is the one grabbed.
        if (!FrameClockApplication::instance()->framed()) {
            state.SkipWithError("the window painted no frame");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(FrameClockApplication::instance()->lastFrame() - start).count());
        benchmark::DoNotOptimize(frame);
        closeWorkspace(std::move(widget));
        document.reset();
    }
}

void openAndRenderSheet(benchmark::State& state)
{
    prepareBook(state);
    const QSizeF size(viewSize(state));
    // Untimed openings, as the workspace benchmark has one: the first readings after the
    // workspace of viewSize came and went took a quarter longer than the later ones.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<Document> document = openBook(state);
        if (Project* project = document ? Document::toProject(document.get()) : nullptr)
            benchmark::DoNotOptimize(project->currentSheet()->createThumbnail(size, PaintContextThumbnail));
    }
    for (auto _ : state) {
        std::unique_ptr<Document> document = openBook(state);
        Project* project = document ? Document::toProject(document.get()) : nullptr;
        if (!project)
            break;
        QImage frame = project->currentSheet()->createThumbnail(size, PaintContextThumbnail);
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

} // namespace

// The floor first: after the workspaces of the other benchmark have come and gone, reading the
// book takes longer in the same process, which would lift the floor by a fifth.
BENCHMARK(openAndRenderSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(openToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv)
{
    const auto cache = ownCacheFolder();
    if (!cache)
        return 1;
    return runBenchmarks<FrameClockApplication>(argc, argv,
                                                {{"openToFirstPaint", "openAndRenderSheet",
                                                  "open to first paint / open and render the sheet (goal 1.2)"}});
}

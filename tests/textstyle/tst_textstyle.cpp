// The saved-text-style row of the text panel: what its list offers for the text in view, and
// saving and deleting styles in the user's settings, with the questions the user answers.

#include "app/UserDefault.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "widgets/panels/SavedTextStyleChanger.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

QStringList entries(const SavedTextStyleChanger& row)
{
    QStringList texts;
    for (int i = 0; i < row.styleListBox()->count(); ++i)
        texts << row.styleListBox()->itemText(i);
    return texts;
}

QStringList savedNames()
{
    QStringList names;
    for (const SavedTextStyle& style : UserDefault::instance()->_savedTextStyles())
        names << style.name;
    return names;
}

DefaultTextItemStyle* styleOfSize(double size)
{
    auto* style = new DefaultTextItemStyle();
    QTextCharFormat format = style->format();
    format.setFontPointSize(size);
    style->setFormatNoUndo(format);
    return style;
}

// Answers the modal dialogs that open next, in turn: a name for a text input, Yes or No for a
// question. Keeps what each asked.
struct Answers {
    QStringList answers;
    QStringList asked;
    void arm()
    {
        QTimer::singleShot(0, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                arm();
                return;
            }
            const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
            if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                asked << input->labelText();
                input->setTextValue(answer);
                input->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked << box->text();
                box->button(answer == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No)->click();
            }
            if (!answers.isEmpty())
                arm();
        });
    }
};

} // namespace

class TestTextStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void listFollowsTheTextInView_data();
    void listFollowsTheTextInView();
    void savingAsksForAName_data();
    void savingAsksForAName();
    void savingUnderATakenName_data();
    void savingUnderATakenName();
    void deletingAfterConfirmation();
    void pickingAnnouncesTheChoice();
};

void TestTextStyle::init()
{
    UserDefault* settings = UserDefault::instance();
    while (settings->_savedTextStyles().size() > 1)
        settings->_removeSavedTextStyle(1);
}

void TestTextStyle::listFollowsTheTextInView_data()
{
    QTest::addColumn<int>("userStyles");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("listEnabled");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("removeEnabled");
    QTest::newRow("no user style") << 0 << 0 << QStringList{"No Style"} << 0 << false << true << false;
    QTest::newRow("no saved style in view") << 2 << 0 << QStringList{"No Style", "s1", "s2"} << 0 << true << true << false;
    QTest::newRow("a saved style in view") << 2 << 2 << QStringList{"No Style", "s1", "s2"} << 2 << true << false << true;
    QTest::newRow("mixed") << 2 << -1 << QStringList{"--", "No Style", "s1", "s2"} << 0 << true << false << false;
}

void TestTextStyle::listFollowsTheTextInView()
{
    QFETCH(int, userStyles);
    QFETCH(int, index);
    QFETCH(QStringList, shown);
    QFETCH(int, current);
    QFETCH(bool, listEnabled);
    QFETCH(bool, addEnabled);
    QFETCH(bool, removeEnabled);
    for (int i = 1; i <= userStyles; ++i) {
        std::unique_ptr<DefaultTextItemStyle> style(styleOfSize(10.0 + i));
        UserDefault::instance()->_addSavedTextStyle(QStringLiteral("s%1").arg(i), style.get());
    }
    SavedTextStyleChanger row;
    const QSignalSpy changed(&row, &SavedTextStyleChanger::changed);
    row.setIndex(index, index == -1 ? nullptr : styleOfSize(12.0));
    QCOMPARE(entries(row), shown);
    QCOMPARE(row.styleListBox()->currentIndex(), current);
    QCOMPARE(row.styleListBox()->isEnabled(), listEnabled);
    QCOMPARE(row.addButton()->isEnabled(), addEnabled);
    QCOMPARE(row.removeButton()->isEnabled(), removeEnabled);
    // Taking the text in view is no choice of the user's.
    QCOMPARE(changed.count(), 0);
}

void TestTextStyle::savingAsksForAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("a new name") << "Title" << QStringList{"No Style", "Title"};
    QTest::newRow("empty") << "" << QStringList{"No Style"};
    QTest::newRow("the mixed mark") << "--" << QStringList{"No Style"};
    QTest::newRow("the built-in name") << "No Style" << QStringList{"No Style"};
    QTest::newRow("the built-in name in capitals") << "NO STYLE" << QStringList{"No Style", "No Style"};
}

void TestTextStyle::savingAsksForAName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, stored);
    SavedTextStyleChanger row;
    row.setIndex(0, styleOfSize(14.0));
    Answers answers{{name}, {}};
    answers.arm();
    row.addButton()->click();
    // One question only: a refused name asks nothing further.
    QCOMPARE(answers.asked, QStringList{"Name for new text style:"});
    QCOMPARE(savedNames(), stored);
    // The settings hold what the list shows, read back from the store.
    UserDefault::instance()->_loadSavedTextStyles();
    QCOMPARE(savedNames(), stored);
    if (stored.size() > 1) {
        QCOMPARE(row.index(), 1);
        QCOMPARE(row.styleListBox()->currentIndex(), 1);
        QVERIFY(!row.heldStyle());
        std::unique_ptr<DefaultTextItemStyle> back(UserDefault::instance()->_savedTextStyle(1).toTextStyle());
        QCOMPARE(back->format().fontPointSize(), 14.0);
    } else {
        QCOMPARE(row.index(), 0);
    }
}

void TestTextStyle::savingUnderATakenName_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("size");
    QTest::newRow("overwrite") << "Yes" << 20.0;
    QTest::newRow("keep") << "No" << 11.0;
}

void TestTextStyle::savingUnderATakenName()
{
    QFETCH(QString, answer);
    QFETCH(double, size);
    for (const char* name : {"Title", "Body"}) {
        std::unique_ptr<DefaultTextItemStyle> style(styleOfSize(11.0));
        UserDefault::instance()->_addSavedTextStyle(QLatin1String(name), style.get());
    }
    SavedTextStyleChanger row;
    row.setIndex(0, styleOfSize(20.0));
    Answers answers{{QStringLiteral("Title"), answer}, {}};
    answers.arm();
    row.addButton()->click();
    QCOMPARE(answers.asked, (QStringList{"Name for new text style:",
                                         "A text style with this name already exists. Would you like to overwrite the style?"}));
    QCOMPARE(savedNames(), (QStringList{"No Style", "Title", "Body"}));
    std::unique_ptr<DefaultTextItemStyle> kept(UserDefault::instance()->_savedTextStyle(1).toTextStyle());
    QCOMPARE(kept->format().fontPointSize(), size);
    QCOMPARE(row.index(), answer == QLatin1String("Yes") ? 1 : 0);
}

void TestTextStyle::deletingAfterConfirmation()
{
    for (const char* name : {"Title", "Body"}) {
        std::unique_ptr<DefaultTextItemStyle> style(styleOfSize(11.0));
        UserDefault::instance()->_addSavedTextStyle(QLatin1String(name), style.get());
    }
    SavedTextStyleChanger row;
    row.setIndex(2, styleOfSize(11.0));
    const QSignalSpy changed(&row, &SavedTextStyleChanger::changed);

    // Declined: nothing goes.
    Answers declined{{QStringLiteral("No")}, {}};
    declined.arm();
    row.removeButton()->click();
    QCOMPARE(declined.asked, QStringList{"Do you really want to delete this text style?"});
    QCOMPARE(savedNames(), (QStringList{"No Style", "Title", "Body"}));

    Answers confirmed{{QStringLiteral("Yes")}, {}};
    confirmed.arm();
    row.removeButton()->click();
    QCOMPARE(savedNames(), (QStringList{"No Style", "Title"}));
    UserDefault::instance()->_loadSavedTextStyles();
    QCOMPARE(savedNames(), (QStringList{"No Style", "Title"}));
    QCOMPARE(entries(row), (QStringList{"No Style", "Title"}));
    QCOMPARE(row.styleListBox()->currentIndex(), 0);
    QCOMPARE(row.index(), 0);
    QVERIFY(!row.removeButton()->isEnabled());
    // The boxes keep their styles: no choice is announced.
    QCOMPARE(changed.count(), 0);
}

void TestTextStyle::pickingAnnouncesTheChoice()
{
    std::unique_ptr<DefaultTextItemStyle> style(styleOfSize(11.0));
    UserDefault::instance()->_addSavedTextStyle(QStringLiteral("Title"), style.get());
    SavedTextStyleChanger row;
    row.setIndex(-1, nullptr);
    const QSignalSpy changed(&row, &SavedTextStyleChanger::changed);
    // Behind the "--" entry: entry 2 is the user style at index 1.
    row.styleListBox()->setCurrentIndex(2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(row.index(), 1);
    QVERIFY(row.removeButton()->isEnabled());
    QVERIFY(!row.addButton()->isEnabled());
    row.styleListBox()->setCurrentIndex(1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(row.index(), 0);
    // The "--" entry itself is no choice.
    row.styleListBox()->setCurrentIndex(0);
    QCOMPARE(changed.count(), 2);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestTextStyle test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_textstyle.moc"

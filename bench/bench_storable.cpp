// The document XML of a large generated tree: saveToData and initFromData against the DOM's
// own writer and parser on the same tree and bytes.
#include "BenchSupport.h"

#include "model/persistence/Storable.h"

#include <QColor>
#include <QDomDocument>

#include <memory>
#include <vector>

namespace {

// Times both directions of a model tree's XML round trip, each paired with plain DOM work. tree()
// and savedTree() build their data on the first call and keep it, so the writers serialise one
// identical tree and the readers parse identical bytes. savedTree() gets those bytes from tree()
// through saveToData, so the reading benchmarks also depend on the writing path. main names the
// pairs as strings, which the compiler does not check against the function names.
constexpr int kFanOut = 12;
// The root is grown with depth 4 and the leaves with depth 0: 1 + 12 + 144 + 1728 + 20736 = 22621
// nodes.
constexpr int kDepth = 4; // 12^4 leaves, about 22600 elements in all

// A node of a model tree: a few values of each kind the model stores, and its children.
class TreeNode : public Storable
{
public:
    QString className() const override { return QStringLiteral("TreeNode"); }

    void initFromNode(const QDomElement& element, Storable::SaveMode) override
    {
        mName = element.attribute(QStringLiteral("name"));
        mRect = loadRectFFromElement(element, QStringLiteral("rect"));
        mCenter = loadPointFFromElement(element, QStringLiteral("center"));
        mSize = loadSizeFFromElement(element, QStringLiteral("size"));
        mColor = loadColorFromElement(element, QStringLiteral("color"), Qt::black);
        // Reading into a node that already has children replaces them instead of adding to them.
        mChildren.clear();
        // Takes direct children with this tag and leaves deeper ones to the recursion, so document
        // order becomes the order in mChildren.
        for (QDomElement child = element.firstChildElement(QStringLiteral("TreeNode")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("TreeNode"))) {
            mChildren.push_back(std::make_unique<TreeNode>());
            mChildren.back()->initFromNode(child, Storable::SaveModeDocument);
        }
    }

    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override
    {
        element.setAttribute(QStringLiteral("name"), mName);
        saveRectFToElement(element, mRect, QStringLiteral("rect"));
        savePointFToElement(element, mCenter, QStringLiteral("center"));
        saveSizeFToElement(element, mSize, QStringLiteral("size"));
        saveColorToElement(element, mColor, QStringLiteral("color"));
        for (const auto& child : mChildren)
            child->appendSaveToNode(element, mode);
    }

    // Numbers the nodes parent first through the one counter shared by reference: the root is 1,
    // its first child 2, and its second child 1887, after the 1885 nodes of the first child's
    // subtree.
    void grow(int depth, int& counter)
    {
        const int n = ++counter;
        mName = QStringLiteral("node %1").arg(n);
        // The factors are binary fractions, so the coordinates are exact doubles with short
        // decimals: node 3 gets its rect at (0.75, 1.5) and its center at (2.25, -0.375).
        mRect = QRectF(n * 0.25, n * 0.5, 100.125, 80.0625);
        mCenter = QPointF(n * 0.75, -n * 0.125);
        mSize = QSizeF(12.5, 7.25);
        // The product is unsigned and wraps, which spreads the colors, and the OR forces full
        // alpha: node 1 gives 0xff3779b1.
        mColor = QColor::fromRgba(0xff000000u | quint32(n * 2654435761u));
        if (depth == 0)
            return;
        for (int i = 0; i < kFanOut; ++i) {
            mChildren.push_back(std::make_unique<TreeNode>());
            mChildren.back()->grow(depth - 1, counter);
        }
    }

private:
    QString mName;
    QRectF mRect;
    QPointF mCenter;
    QSizeF mSize;
    QColor mColor;
    // Each node owns its subtree, so destroying the root frees the whole tree, recursively.
    std::vector<std::unique_ptr<TreeNode>> mChildren;
};

const TreeNode& tree()
{
    static const TreeNode root = [] {
        TreeNode node;
        int counter = 0;
        node.grow(kDepth, counter);
        return node;
    }();
    return root;
}

const QByteArray& savedTree()
{
    static const QByteArray bytes = [] {
        QByteArray data;
        tree().saveToData(data, Storable::SaveModeDocument);
        std::printf("tree document: %.1f MB\n", double(data.size()) / 1048576.0);
        return data;
    }();
    return bytes;
}

QDomDocument treeDocument()
{
    QDomDocument document(QStringLiteral("Storable"));
    // saveToNode fills an element that exists already, so the root is created and attached by hand
    // here.
    QDomElement root = document.createElement(QStringLiteral("TreeNode"));
    document.appendChild(root);
    tree().saveToNode(root, Storable::SaveModeDocument);
    return document;
}

void saveToData(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray data;
        tree().saveToData(data, Storable::SaveModeDocument);
        benchmark::DoNotOptimize(data);
    }
}

// The same DOM built by the same code, written by the toolkit's own writer.
void domBuildAndToByteArray(benchmark::State& state)
{
    for (auto _ : state) {
        // The DOM is built inside the loop and so counts in the time; 4 is the indent per level.
        const QByteArray data = treeDocument().toByteArray(4);
        benchmark::DoNotOptimize(data);
    }
}

void initFromData(benchmark::State& state)
{
    // Fetched before the loop, so generating and saving the tree on a first call is not timed.
    const QByteArray& data = savedTree();
    for (auto _ : state) {
        // A fresh node for each pass; freeing its children at the end of the pass is timed as
        // well.
        TreeNode node;
        if (!node.initFromData(data, Storable::SaveModeDocument))
            state.SkipWithError("the saved tree does not read back");
    }
}

void domSetContent(benchmark::State& state)
{
    const QByteArray& data = savedTree();
    for (auto _ : state) {
        QDomDocument document;
        if (!document.setContent(data))
            state.SkipWithError("the saved tree does not parse");
    }
}

} // namespace

BENCHMARK(saveToData)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(domBuildAndToByteArray)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(initFromData)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(domSetContent)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"saveToData", "domBuildAndToByteArray", "saveToData / same DOM written by QDomDocument"},
                          {"initFromData", "domSetContent", "initFromData / QDomDocument::setContent alone"}});
}

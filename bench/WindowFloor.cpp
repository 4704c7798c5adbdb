// The floor program of a new editor's windows: a trivial Qt Widgets program that shows a tree of
// the device's nodes with the first node's rows in a table beside it, as the benchmark's open
// floor does in its own process, here as a new program's first window.
//
//   bench_window_floor NODES   says "ready", shows the window on a line from standard input,
//                              says "shown" and ends at the next line or at the input's end
//
// NODES holds one node a line: its handle, its parent's handle and its name, tab-separated.
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TNode {
    int Handle = 0;
    int Parent = 0;
    QString Name;
};

std::vector<TNode> ReadNodes(const char* path)
{
    std::vector<TNode> nodes;
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return nodes;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().chopped(1).split('\t');
        if (fields.size() == 3)
            nodes.push_back({fields[0].toInt(), fields[1].toInt(), QString::fromUtf8(fields[2])});
    }
    return nodes;
}

// The window: one item per node below its parent's, the top level expanded, and the first
// node's children with a value each in the table.
std::unique_ptr<QWidget> Show(const std::vector<TNode>& nodes)
{
    auto window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(window.get());
    auto* tree = new QTreeWidget(window.get());
    auto* grid = new QTableWidget(window.get());
    layout->addWidget(tree);
    layout->addWidget(grid);
    window->resize(800, 600);
    QHash<int, QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(nodes.size()));
    for (const TNode& node : nodes)
        items.insert(node.Handle, new QTreeWidgetItem({node.Name}));
    QList<QTreeWidgetItem*> top;
    for (const TNode& node : nodes) {
        QTreeWidgetItem* item = items.value(node.Handle);
        if (QTreeWidgetItem* parent = items.value(node.Parent); parent && parent != item)
            parent->addChild(item);
        else
            top.append(item);
    }
    tree->addTopLevelItems(top);
    tree->expandToDepth(0);
    const QTreeWidgetItem* first = top.isEmpty() ? nullptr : top.front();
    const int count = first != nullptr ? first->childCount() : 0;
    grid->setColumnCount(2);
    grid->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(first->child(row)->text(0)));
        grid->setItem(row, 1, new QTableWidgetItem(QString::number(row)));
    }
    window->show();
    QApplication::processEvents();
    return window;
}

void Say(const char* word)
{
    std::fputs(word, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const std::vector<TNode> nodes = ReadNodes(argv[1]);
    if (nodes.empty())
        return 3;
    std::string line;
    Say("ready");
    if (!std::getline(std::cin, line))
        return 0;
    const std::unique_ptr<QWidget> window = Show(nodes);
    Say("shown");
    std::getline(std::cin, line);
    return 0;
}

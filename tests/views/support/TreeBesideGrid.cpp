/*
 * Builds a window with a tree view on the left and a grid view on the right, split by a splitter,
 * for tests that fill the tree from data objects, show one object in the grid, and save a picture
 * of the window. The tree uses the test icons and sorts by data, and each view is driven through
 * its controller, CtrlTree and CtrlGrid.
 */
#include "tests/views/support/TreeBesideGrid.h"

#include "outside/datacore/DataBasis.h"
#include "tests/views/GridTestSupport.h"
#include "tests/views/TreeTestSupport.h"
#include "tests/views/support/TestImages.h"
#include "views/DrawGridSEView.h"
#include "views/TreeView.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QSplitter>

namespace viewstest {
namespace {

QSplitter* MakeSplitter(QWidget& window)
{
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(&window);
    splitter->setHandleWidth(3);
    layout->addWidget(splitter);
    return splitter;
}

} // namespace

// Splitter is made from Window and the two views are made as its children, so Window must be
// constructed before Splitter and Splitter before Tree and View.
TreeBesideGrid::TreeBesideGrid(const QString& title, int width, int height, int treeWidth)
    : Splitter(MakeSplitter(Window)),
      Tree(new TTreeView(Splitter)),
      View(new TDrawGridSEView(Splitter)),
      CtrlTree(Tree),
      CtrlGrid(View)
{
    Window.setWindowTitle(title);
    Window.resize(width, height);
    // The tree gets treeWidth and the grid the rest: width 800 with treeWidth 250 gives 250 and
    // 550.
    Splitter->setSizes({treeWidth, width - treeWidth});
    FillTestImages(Images);
    Tree->SetImages(&Images);
    BindCompare(*Tree, CtrlTree);
    Tree->SetSortType(stData);
    CtrlGrid.LoadColor(static_cast<int>(0x80000010u), static_cast<int>(0x80000018u), static_cast<int>(0x8000000Fu),
                       static_cast<int>(0x8000000Fu), 1);
    CtrlGrid.LoadSize(true, 0);
}

void TreeBesideGrid::Fill(const TCtrlTree::TDataPointerMap& objects)
{
    CtrlTree.InitTree(objects);
}

void TreeBesideGrid::ShowInGrid(TDataBasis& object)
{
    // The grid is prepared before the object fills it. No list is passed, the flag is false, and
    // -1 is given for both column and row.
    PrepareForDataObject(View->Grid());
    object.BuildInfoWindow(&View->Grid(), nullptr, false, -1, -1);
}

bool TreeBesideGrid::Save(const QString& folder, const QString& fileName)
{
    // The window is shown and the pending events are processed, so that layout and painting are
    // done before the grab. The result is false when the folder cannot be made (the grab is then
    // skipped) or when the file cannot be saved.
    Window.show();
    QApplication::processEvents();
    return QDir().mkpath(folder) && Window.grab().save(folder + QLatin1Char('/') + fileName);
}

} // namespace viewstest

// Any bytes as a tree list file, loaded by both trees from a loose course file:
// every node placed finds itself again by its address, and the whole tree can
// be walked. Node pictures the lines name are missing files here (reported).
#include "archive/Paths.h"
#include "archive/Readers.h"
#include "controls/SkTreeView.h"
#include "controls/SkTreeViewEx.h"
#include "FuzzApplication.h"

#include <QTreeWidgetItemIterator>
#include <cstdlib>

using namespace zv;

namespace {

template <class Tree>
void checkAddresses(const Tree& tree) {
    for (QTreeWidgetItemIterator it(const_cast<Tree*>(&tree)); *it; ++it) {
        const QString address = tree.AddressOf(*it);
        if (!address.isEmpty() && !tree.FindNode(address)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOffscreenApplication();
    SetProgramFolder(fs::toWindows(fuzz::folder().path()) + u'\\');
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString file = fuzz::writeFile(QStringLiteral("tree.txt"), fuzz::bytesOf(data, size));
    {
        TSkTree tree(nullptr);
        try {
            tree.LoadTreeFile(file);
        } catch (const PictureError&) {
        }
        checkAddresses(tree);
    }
    {
        TSkTreeEx tree(nullptr);
        tree.LoadTreeFile(file);
        checkAddresses(tree);
    }
    return 0;
}

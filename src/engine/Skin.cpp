/*
 * Keeps one theme link per file base name, created with the window as parent. Lookups use the same
 * base name, so the same file named with another folder or letter case is found.
 */
#include "engine/Skin.h"

#include "platform/theme/ThemeLink.h"

#include <algorithm>

namespace zv {
namespace {

// The name without its folder; course paths use backslashes, loose ones may not.
QString baseName(const QString& file) {
    // With no separator both searches give -1, so mid(0) keeps the whole name: "skins\Blue.skn"
    // gives "blue.skn".
    const qsizetype cut = std::max(file.lastIndexOf(u'\\'), file.lastIndexOf(u'/'));
    return file.mid(cut + 1).toLower();
}

}  // namespace

TSkSkin::~TSkSkin() {
    // A link already destroyed with the window has a null QPointer, and deleting null does
    // nothing.
    for (AExEngine& record : links_) delete record.link.data();
}

bool TSkSkin::AddSkin(const QString& file) {
    const QString name = baseName(file);
    const bool loaded = std::any_of(links_.begin(), links_.end(),
                                    [&](const AExEngine& r) { return r.name == name; });
    if (file.isEmpty() || loaded) return false;
    links_.push_back({name, new TTeThemeLink(window_, file)});
    return true;
}

TTeThemeLink* TSkSkin::FindLink(const QString& file) const {
    const QString name = baseName(file);
    for (const AExEngine& record : links_)
        if (record.name == name) return record.link;
    return nullptr;
}

}  // namespace zv

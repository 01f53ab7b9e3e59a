#pragma once
// An engine's extra theme files: each is loaded once, into a theme link owned by
// the window, which controls and the window frame can be linked to.
#include <QPointer>
#include <QString>
#include <vector>

class QObject;

namespace zv {

class TTeThemeLink;

class TSkSkin {
public:
    explicit TSkSkin(QObject* window) : window_(window) {}
    ~TSkSkin();
    TSkSkin(const TSkSkin&) = delete;
    TSkSkin& operator=(const TSkSkin&) = delete;

    // Loads `file` unless a file of the same name (without folder, any case) is
    // loaded already; true when it was loaded now. An empty name gives false.
    bool AddSkin(const QString& file);
    TTeThemeLink* FindLink(const QString& file) const;

private:
    struct AExEngine {
        QString name;
        QPointer<TTeThemeLink> link;
    };
    QObject* window_;
    std::vector<AExEngine> links_;
};

}  // namespace zv

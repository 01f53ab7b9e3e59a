#pragma once
// Builds a window from a description text the way the program does: a loose
// description file, an empty skinned window, an engine that builds on it.
// Types that make a web view are left out: each costs a browser start-up and
// the pages are fuzzed elsewhere.
#include "archive/Readers.h"
#include "controls/FrmForm.h"
#include "controls/Registration.h"
#include "engine/Stract.h"
#include "strips/StripRegistration.h"
#include "FuzzApplication.h"

#include <memory>

namespace zv::fuzz {

inline void registerTypes() {
    RegisterControlTypes();
    RegisterStripTypes();
    // form_show would stack modal windows; a dialog is another build of the same kind.
    dispatchHooks().showDialog = [](QWidget*, const QString&) {};
    dispatchHooks().exitProgram = [](int) {};
    dispatchHooks().runFile = [](const QString&, const QString&) {};
    dispatchHooks().showHelp = [](const QString&, const QString&) {};
}

inline bool namesWebView(const QString& text) {
    static const QStringList kWebTypes{QStringLiteral("html"), QStringLiteral("list_img"),
                                       QStringLiteral("flash"), QStringLiteral("media")};
    for (const QString& type : kWebTypes)
        if (text.contains(type, Qt::CaseInsensitive)) return true;
    return false;
}

struct BuiltWindow {
    std::unique_ptr<TfrmFORM> form = std::make_unique<TfrmFORM>();
    std::unique_ptr<TSkStract> engine;

    explicit BuiltWindow(const QString& description) {
        engine = std::make_unique<TSkStract>(WindowOf(*form), writeFile(QStringLiteral("struct.txt"),
                                                                        codec::encode(description)));
        try {
            engine->Build();
        } catch (const PictureError&) {  // a picture named by a list file; the build stops there
        }
    }
    ~BuiltWindow() {
        engine.reset();
        form.reset();
    }
};

}  // namespace zv::fuzz

// Any bytes as an action string: cut into commands, every command rebuilds to
// its name and arguments; then run by the dispatcher of a window with one
// control of each kind the commands address, with the host taking the rest.
#include "archive/Values.h"
#include "engine/Command.h"
#include "DescribedWindow.h"

#include <cstdlib>

using namespace zv;

namespace {

// One control of each kind, named as its type, so a command's first argument
// often finds an object of the type it wants.
const QString kWindow = QStringLiteral(
    "[frm]\ntype=form\nwidth=400\nheight=300\nreg_dat=Software\\Zorvan\\Fuzz\n"
    "[button]\ntype=button\nleft=0\ntop=0\nwidth=50\nheight=20\naction=form_close\n"
    "[sp_button]\ntype=sp_button\nleft=0\ntop=20\n"
    "[panel]\ntype=panel\nleft=60\ntop=0\nwidth=100\nheight=100\n"
    "[label]\ntype=label\nparent=panel\ncaption=Текст\n"
    "[edit_box]\ntype=edit_box\nleft=0\ntop=40\nwidth=80\nheight=20\n"
    "[check_box]\ntype=check_box\nleft=0\ntop=60\n"
    "[r_button]\ntype=r_button\nleft=0\ntop=80\n"
    "[combo_box]\ntype=combo_box\nleft=0\ntop=100\nitems=один;два\n"
    "[list_box]\ntype=list_box\nleft=0\ntop=120\n"
    "[spin_edit]\ntype=spin_edit\nleft=0\ntop=140\n"
    "[track_bar]\ntype=track_bar\nleft=0\ntop=160\n"
    "[progress_bar]\ntype=progress_bar\nleft=0\ntop=180\n"
    "[tree]\ntype=tree\nleft=200\ntop=0\n"
    "[tree_ex]\ntype=tree_ex\nleft=200\ntop=100\n"
    "[split]\ntype=split\nleft=180\ntop=0\n"
    "[image]\ntype=image\nleft=300\ntop=200\n"
    "[diagram]\ntype=diagram\nleft=300\ntop=0\n"
    "[grid]\ntype=grid\nleft=300\ntop=100\n"
    "[pop_menu]\ntype=pop_menu\ncaption=А;Б\naction=a;b\n");

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOffscreenApplication();
    fuzz::registerTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString action = codec::decode(fuzz::bytesOf(data, size));
    const TSkCommand commands(action);
    for (int i = 0; i < commands.Count(); ++i) {
        const RCommand& command = commands.At(i);
        if (command.name != codec::lower(command.name)) std::abort();
        for (const QString& argument : command.arguments)
            if (argument.isEmpty() || argument.contains(u'*')) std::abort();
        QStringList parts{command.name};
        parts << command.arguments;
        if (commands.GetCommandText(i) != parts.join(u'*')) std::abort();
    }
    if (fuzz::namesWebView(action)) return 0;  // html_* commands want a web view: none here

    fuzz::BuiltWindow window(kWindow);
    QStringList host;
    window.engine->SetHostCallback([&host](const RHelpAction& record) { host << record.action; });
    try {
        window.engine->RunAction(action);
    } catch (const ConversionError&) {  // a number argument that is none: reported by the caller
    } catch (const PictureError&) {
    }
    QCoreApplication::processEvents();
    return 0;
}

// A described-looking window of the simple controls, for looking at the theme.
//   controls_demo [--theme FILE] [--grab OUT.png] [--quit-after MS]
// With --grab the window is drawn into OUT.png once it is shown.
#include "controls/FrmForm.h"
#include "controls/SkButton.h"
#include "controls/SkLabel.h"
#include "controls/SkPanel.h"
#include "controls/SkSpeedButton.h"
#include "controls/SkSplitter.h"
#include "platform/core/FileSystem.h"
#include "platform/theme/GuiServices.h"
#include "platform/theme/DefaultTheme.h"
#include "platform/theme/Layout.h"
#include "platform/theme/TeForm.h"
#include "platform/theme/TeNotebook.h"
#include "platform/theme/ThemeFile.h"
#include "platform/theme/ThemeLink.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMenu>
#include <QTimer>

using namespace zv;

namespace {

// Creates a control of type T and names it. Its bounds are set only when a non-null rectangle is
// given, so the default keeps the control's own geometry. The alignment is set after the bounds.
template <typename T>
T* make(QWidget* parent, const QString& name, Align align, QRect bounds = {}) {
    auto* w = new T(parent);
    w->setObjectName(name);
    if (!bounds.isNull()) layout::setBounds(w, bounds);
    layout::setAlign(w, align);
    return w;
}

// Tool buttons sit 8 pixels down in the 46-pixel toolbar and are 30 high. A button with a chevron
// menu is 104 wide instead of 84, to leave room for the chevron.
TSkSpeedButton* toolButton(QWidget* bar, const QString& caption, int x, int group, QMenu* menu = nullptr) {
    auto* b = make<TSkSpeedButton>(bar, caption, Align::None, QRect(x, 8, menu ? 104 : 84, 30));
    b->setText(caption);
    b->setGroupIndex(group);
    if (menu) b->setChevronMenu(menu);
    return b;
}

// Labels are cut to fit and get a theme object only when one is named.
TSkLabel* label(QWidget* parent, const QString& text, QRect bounds, const QString& themeObj = {}) {
    auto* l = make<TSkLabel>(parent, "label", Align::None, bounds);
    if (!themeObj.isEmpty()) setThemeObject(l, themeObj);
    l->SetCut(true);
    l->SetFullCaption(text);
    return l;
}

}  // namespace

// --theme loads a style file, --grab saves a picture, --quit-after ends the run after the given
// milliseconds, --message shows a question box over the window, and --maximized opens the window
// maximized.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser args;
    args.addOptions({{"theme", "theme file", "file"}, {"grab", "png to write", "file"}, {"quit-after", "ms", "ms"}, {"message", "show a message box over the window"},
                     {"maximized", "open maximized"}});
    args.process(app);
    // The default theme is installed before any control is created.
    theme::installDefaultTheme();

    TfrmFORM form;
    form.setWindowTitle(QStringLiteral("Зорван — Физика, 9 класс"));
    form.SetHelpButton(true);
    TTeNotebook* book = form.createPageBook();
    QWidget* page = book->page(0);

    auto* toolbar = make<TSkPanel>(page, "toolbar", Align::Top, QRect(0, 0, 10, 46));
    setThemeObject(toolbar, "toolbar");
    auto* menu = new QMenu(&form);
    menu->addAction(QStringLiteral("Избранное"));
    menu->addAction(QStringLiteral("История"));
    // The first three buttons share group 1, and the first starts pressed. The fourth is in group
    // 0 and carries the chevron menu.
    toolButton(toolbar, QStringLiteral("Теория"), 10, 1)->SetDown(true);
    toolButton(toolbar, QStringLiteral("Конспект"), 98, 1);
    toolButton(toolbar, QStringLiteral("Тесты"), 186, 1);
    toolButton(toolbar, QStringLiteral("Журнал"), 290, 0, menu);

    auto* status = make<TSkPanel>(page, "status", Align::Bottom, QRect(0, 0, 10, 28));
    setThemeObject(status, "statusbar");
    label(status, QStringLiteral("Тема 3 из 12 · Осталось времени: 14:25"), QRect(12, 5, 400, 18), "muted");

    // The toolbar, status bar and sidebar take the top, bottom and left edges, a splitter follows
    // the sidebar, and the body takes the client area.
    auto* side = make<TSkPanel>(page, "sidebar", Align::Left, QRect(0, 0, 220, 10));
    setThemeObject(side, "sidebar");
    label(side, QStringLiteral("Содержание"), QRect(16, 14, 190, 22), "title");
    const QStringList topics = {QStringLiteral("1. Механическое движение"), QStringLiteral("2. Законы Ньютона"),
                                QStringLiteral("3. Импульс тела и закон его сохранения"),
                                QStringLiteral("4. Механические колебания и волны")};
    for (int i = 0; i < topics.size(); ++i) {
        auto* l = label(side, topics[i], QRect(16, 50 + i * 28, 190, 22));
        if (i == 2) l->SetLinkLook(true);
    }
    make<TSkSplitter>(page, "split", Align::Left);

    auto* body = make<TSkPanel>(page, "body", Align::Client);
    // The card width is taken from the body's width at this moment. The left, top and right
    // anchors keep the card stretched when the body changes size.
    auto* card = make<TSkPanel>(body, "card", Align::None, QRect(24, 20, body->width() - 48, 250));
    layout::setAnchors(card, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right);
    setThemeObject(card, "card");
    label(card, QStringLiteral("Импульс тела и закон его сохранения"), QRect(20, 16, 480, 30), "title");
    auto* text = make<TSkLabel>(card, "text", Align::None, QRect(20, 56, card->width() - 40, 110));
    layout::setAnchors(text, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right);
    text->setWordWrap(true);
    text->SetFullCaption(QStringLiteral(
        "Импульсом тела называют векторную величину, равную произведению массы тела на его скорость. "
        "В замкнутой системе тел векторная сумма импульсов остаётся неизменной при любых взаимодействиях."));
    // Next ends 20 pixels from the card's right edge (x = width - 140, width 120), and Back ends
    // 10 pixels left of it (x = width - 270). Both follow the right edge through their anchors.
    auto* next = make<TSkButton>(card, "next", Align::None, QRect(card->width() - 140, 196, 120, 34));
    layout::setAnchors(next, Anchors(Anchor::Right) | Anchor::Top);
    next->setText(QStringLiteral("Далее"));
    setThemeObject(next, "primary");
    auto* back = make<TSkButton>(card, "back", Align::None, QRect(card->width() - 270, 196, 120, 34));
    layout::setAnchors(back, Anchors(Anchor::Right) | Anchor::Top);
    back->setText(QStringLiteral("Назад"));
    auto* print = make<TSkButton>(card, "print", Align::None, QRect(20, 196, 120, 34));
    print->setText(QStringLiteral("Печать"));
    print->setEnabled(false);

    form.resize(900, 560);
    if (args.isSet("theme")) {
        // Theme files named on the command line are read from disk, with the name first turned
        // into its Windows form.
        setThemeFileReader([](const QString& name) { return fs::readFile(fs::toWindows(name)); });
        auto* link = new TTeThemeLink(&form, args.value("theme"));
        form.frame()->setThemeLink(link);
    }
    form.show();
    if (args.isSet("maximized")) form.frame()->maximize();
    if (args.isSet("message")) {
        // In message mode the box opens 200 ms after start and its picture is saved 500 ms later.
        // The run ends in this branch, so the window itself is not grabbed. The lambdas capture by
        // reference, which holds because main's locals live until exec returns.
        QTimer::singleShot(200, &form, [&] {
            TTeMessageBox box(&form, QStringLiteral("Не найден файл \r\ninfo\\topic_03.htm"), MessageKind::Question, true);
            QTimer::singleShot(500, &box, [&] { box.grab().save(args.value("grab")); });
            box.exec();
        });
        if (args.isSet("quit-after")) QTimer::singleShot(args.value("quit-after").toInt(), &app, &QApplication::quit);
        return app.exec();
    }
    if (args.isSet("grab")) {
        // The window is drawn into the file once the event loop has run for 300 ms after showing
        // it.
        QTimer::singleShot(300, &form, [&] { form.grab().save(args.value("grab")); });
    }
    if (args.isSet("quit-after")) QTimer::singleShot(args.value("quit-after").toInt(), &app, &QApplication::quit);
    return app.exec();
}

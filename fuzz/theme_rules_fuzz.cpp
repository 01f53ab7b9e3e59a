// Any bytes as a course theme over the built-in one: the rules chosen for a
// button deep in a window of nested panels, in every state, its look painted
// and sized, and the two themes layered into one sheet for a widget Qt draws.
// A look never holds a negative or unbounded length, and a later theme's
// selector is never written with more raising states than the cap allows.
#include "platform/theme/DefaultTheme.h"
#include "platform/theme/TeControls.h"
#include "platform/theme/ThemeFile.h"
#include "platform/theme/ThemeRules.h"
#include "FuzzApplication.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>

using namespace zv;

namespace {

constexpr int kDepth = 40;  // deeper than any real window

struct Window {
    QWidget form;
    TTeButton* button = nullptr;
    Window() {
        form.setObjectName(QStringLiteral("frm_main"));
        QWidget* holder = &form;
        for (int i = 0; i < kDepth; ++i) {
            auto* panel = new TTePanel(holder);
            panel->setObjectName(QStringLiteral("p%1").arg(i));
            setThemeObject(panel, i % 2 ? QStringLiteral("sidebar") : kDefaultThemeObject);
            holder = panel;
        }
        button = new TTeButton(holder);
        button->setObjectName(QStringLiteral("b"));
        setThemeObject(button, QStringLiteral("big"));
    }
};

bool sane(qreal length) { return length >= 0 && length <= 10000; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOffscreenApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Window window;
    static const QString builtIn = theme::defaultStyleSheet();
    const QString course = qualifyClassNames(QString::fromUtf8(fuzz::bytesOf(data, size)));

    theme::ThemeRules rules;
    rules.addSheet(builtIn);
    rules.addSheet(course);
    QImage canvas(64, 32, QImage::Format_ARGB32_Premultiplied);
    for (theme::States states : {0u, unsigned(theme::Hover), theme::Pressed | theme::Checked,
                                 unsigned(theme::Disabled), unsigned(theme::Focus)}) {
        const theme::Look& look = rules.lookFor(window.button, states);
        for (const theme::Edge& edge : look.border)
            if (!sane(edge.width)) std::abort();
        if (!sane(look.radius) || look.padding.left() < 0 || look.padding.top() < 0) std::abort();
        const QSize size = look.sizeFor(QSize(40, 12));
        if (size.width() < 0 || size.height() < 0) std::abort();
        QPainter painter(&canvas);
        theme::paintBox(painter, QRectF(canvas.rect()), look);
    }

    const QString layered = theme::ThemeRules::layeredSheet({builtIn, course});
    if (layered.contains(QStringLiteral(":enabled").repeated(65))) std::abort();
    return 0;
}

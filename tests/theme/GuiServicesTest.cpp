// The desktop services: Windows-style filters for Qt dialogs, and the themed
// message box's buttons (built, never run: tests must not block).
#include "platform/theme/GuiServices.h"
#include "platform/theme/TeForm.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <map>

using namespace zv;

namespace {

TEST(GuiServices, WindowsFiltersBecomeQtFilters) {
    // Each pipe-separated name and pattern pair becomes "name (patterns)", with semicolons turned
    // to spaces and pairs joined by ";;". Text with no pipe passes unchanged, and a name with an
    // empty pattern gives nothing.
    const std::map<QString, QString> cases = {
        {"Картинки|*.jpg;*.bmp|Все файлы|*.*", "Картинки (*.jpg *.bmp);;Все файлы (*.*)"},
        {"JPEG (*.jpg)", "JPEG (*.jpg)"},
        {"", ""},
        {"Без шаблона|", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(qtFileFilter(in), out) << in.toStdString();
}

// Returns every button's text in findChildren order. defaultCaption is written only when some
// button is the default, so otherwise it keeps what it held.
QStringList captions(const QDialog& box, QString* defaultCaption) {
    QStringList all;
    for (auto* b : box.findChildren<QPushButton*>()) {
        all << b->text();
        if (b->isDefault()) *defaultCaption = b->text();
    }
    return all;
}

TEST(GuiServices, QuestionBoxOffersYesAndNoWithTheDefaultAsked) {
    QString preferred;
    TTeMessageBox noFirst(nullptr, "Удалить?", MessageKind::Question, false);
    EXPECT_EQ(captions(noFirst, &preferred), QStringList({"Да", "Нет"}));
    EXPECT_EQ(preferred, "Нет");
    TTeMessageBox info(nullptr, "Готово", MessageKind::Information, true);
    EXPECT_EQ(captions(info, &preferred), QStringList({"OK"}));
}

TEST(GuiServices, MessageBoxIsAFixedSkinnedWindowWithClose) {
    TTeMessageBox box(nullptr, "Текст", MessageKind::Information, true);
    // The skinned frame is found as a child widget of the message box.
    auto* frame = box.findChild<TTeForm*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isSizeable());
    EXPECT_EQ(frame->borderIcons(), BorderIcons(BorderIcon::Close));
}

}  // namespace

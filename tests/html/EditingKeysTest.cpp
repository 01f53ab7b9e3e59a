// A text field of a page keeps the keys it edits with; the window's hot keys
// get every other key, and these ones when no field has the keyboard.
#include "controls/FrmForm.h"
#include "platform/html/HtmlViewer.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace zv {
namespace {

// The page offers a one-line field, a multi-line field, a read-only field and plain text, so the
// cases can tell a field that edits from one that cannot edit and from no field at all.
const char kPage[] = R"(<html><body>
<input id="line" type="text" value="одна строка">
<textarea id="lines">две
строки</textarea>
<input id="locked" type="text" readonly value="только чтение">
<p>Текст страницы</p>
</body></html>)";

// One form and one view are shared by the whole suite, and every hot key registered on the form is
// a key the cases send.
class EditingKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        form_ = new TfrmFORM;
        form_->resize(500, 300);
        view_ = new HtmlViewer(form_);
        view_->setGeometry(10, 10, 480, 280);
        // Each string registers a hot key written as "key*name"; when the form takes that key,
        // OnAction receives the name after the star, and that name is what the cases compare.
        for (const char* key : {"Ctrl+Right*word", "Right*right", "Home*home", "Backspace*back", "Ctrl+A*all",
                                "Ctrl+V*paste", "Enter*enter", "F5*f5", "Ctrl+F*find"})
            form_->AddHotKey(QString::fromLatin1(key));
        form_->show();
        // The window must be exposed before the page loads, so that later focus changes and key
        // clicks reach a shown view.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
        view_->loadHtml(QString::fromUtf8(kPage));
    }
    static void TearDownTestSuite() {
        delete form_;
        form_ = nullptr;
    }
    void SetUp() override {
        raised_.clear();
        // The recorder is installed again for each test, so the actions of one test never land in
        // another test's list.
        form_->OnAction = [](const RHelpAction& a) { raised_ << a.action; };
    }

    // Gives the keyboard to the element (none: the page itself) and waits
    // until the view reports whether a text field has it.
    static void focus(const char* element) {
        // The window is activated and the view focused first, so that the script's focus() can
        // actually move the keyboard into the page.
        form_->activateWindow();
        view_->setFocus();
        const QString script = element ? QStringLiteral("document.getElementById('%1').focus()").arg(element)
                                       : QStringLiteral("document.activeElement && document.activeElement.blur()");
        view_->runAndWait(script);
        // Only a writable field is expected to switch input methods on; the read-only "locked"
        // field and the page itself leave them off, just as their keys go to the window.
        const bool field = element && QByteArray(element) != "locked";
        // The view's report can lag behind the script, so the test waits on WA_InputMethodEnabled
        // of the key target instead of checking it at once.
        EXPECT_TRUE(QTest::qWaitFor(
            [field] { return keyTarget()->testAttribute(Qt::WA_InputMethodEnabled) == field; }, 3000))
            << "the view did not report the field's focus";
    }
    // Keys go to the focus proxy when the view has one, because that widget takes the engine's
    // input; otherwise they go to the view itself.
    static QWidget* keyTarget() { return view_->focusProxy() ? view_->focusProxy() : view_; }

    static TfrmFORM* form_;
    static HtmlViewer* view_;
    static QStringList raised_;
};

TfrmFORM* EditingKeys::form_ = nullptr;
HtmlViewer* EditingKeys::view_ = nullptr;
QStringList EditingKeys::raised_;

TEST_F(EditingKeys, FieldKeepsItsEditingKeysAndTheWindowGetsTheRest) {
    const struct {
        const char* focused;  // null: no field
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* raised;  // empty: the key stayed with the field
    } cases[] = {
        {"line", Qt::Key_Right, Qt::ControlModifier, ""},
        {"line", Qt::Key_Right, Qt::NoModifier, ""},
        {"line", Qt::Key_Home, Qt::NoModifier, ""},
        {"line", Qt::Key_Backspace, Qt::NoModifier, ""},
        {"line", Qt::Key_A, Qt::ControlModifier, ""},
        {"line", Qt::Key_V, Qt::ControlModifier, ""},
        {"line", Qt::Key_Return, Qt::NoModifier, "enter"},  // one line: Enter is no editing key
        {"line", Qt::Key_F5, Qt::NoModifier, "f5"},
        {"line", Qt::Key_F, Qt::ControlModifier, "find"},
        {"lines", Qt::Key_Return, Qt::NoModifier, ""},
        {"lines", Qt::Key_Right, Qt::ControlModifier, ""},
        {"locked", Qt::Key_Right, Qt::ControlModifier, "word"},
        {nullptr, Qt::Key_Right, Qt::ControlModifier, "word"},
        {nullptr, Qt::Key_Home, Qt::NoModifier, "home"},
        {nullptr, Qt::Key_A, Qt::ControlModifier, "all"},
    };
    // For example, {"line", Return} expects ["enter"] because a one-line field has no use for
    // Enter, while {"lines", Return} expects nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focused ? c.focused : "no field") + " " +
                     QKeySequence(c.key | c.modifiers).toString().toStdString());
        focus(c.focused);
        // The list is cleared after focusing, so anything raised while the keyboard moved does not
        // count against the key.
        raised_.clear();
        QTest::keyClick(keyTarget(), c.key, c.modifiers);
        EXPECT_EQ(raised_, *c.raised ? QStringList{QString::fromLatin1(c.raised)} : QStringList{});
    }
}

}  // namespace
}  // namespace zv

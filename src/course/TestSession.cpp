#include "course/TestSession.h"

#include "archive/Values.h"
#include "course/Marks.h"
#include "platform/core/Services.h"
#include "platform/core/Xml.h"

#include <utility>

namespace zv {
namespace {

// A colour for form fields. The option also goes verbatim into the report's
// HTML, where names like "green" are fine, so those are accepted here too;
// a colour that reads neither way leaves the fields uncoloured instead of
// stopping the grading before the result is saved.
std::optional<QColor> fieldColor(const QString& text) {
    try {
        return toQColor(ParseColor(text));
    } catch (const ConversionError&) {
        const QColor named(text.trimmed());
        return named.isValid() ? std::optional<QColor>(named) : std::nullopt;
    }
}

QString cellAttribute(const QString& id) { return QStringLiteral("tdparam") + id + QStringLiteral("id"); }

}  // namespace

TestOptions TestOptions::FromOptions(const TKeepData& options, QStringList* problems) {
    TestOptions o;
    o.testFolder = options.ReadText(QStringLiteral("dir_test"));
    o.beforeTest = options.ReadText(QStringLiteral("before_test"));
    o.rightColor = options.ReadText(QStringLiteral("color_true"));
    o.wrongColor = options.ReadText(QStringLiteral("color_false"));
    try {
        o.answerTextColor = toQColor(ParseColor(options.ReadText(QStringLiteral("color_text"))));
    } catch (const ConversionError& error) {
        if (problems) problems->append(error.text);
    }
    o.timeLimitMinutes = qMax(0, options.ReadInt(QStringLiteral("timer")));
    const QString separator = QStringLiteral(";");
    o.entries.FillValues(options.ReadText(QStringLiteral("count_test")), separator);
    o.entries.FillNames(options.ReadText(QStringLiteral("file_test")), separator, 0);
    o.entries.FillKinds(options.ReadText(QStringLiteral("type_test")), separator, 0);
    return o;
}

TestSession::TestSession(TestHost& host, CourseFiles& files, Journal& journal, TestOptions options,
                         quint32 seed)
    : host_(host),
      files_(files),
      journal_(journal),
      options_(std::move(options)),
      random_(seed),
      rightColor_(fieldColor(options_.rightColor)),
      wrongColor_(fieldColor(options_.wrongColor)) {
    countdown_.onTimeText = [this](const QString& text) { host_.setTimerText(text); };
    countdown_.onExpired = [this] { GradeTest(); };
}

void TestSession::ShowBeforeTest() {
    countdown_.stop();
    host_.setBeforeTestView(options_.beforeTest);
}

bool TestSession::StartTest() {
    host_.showProgress(true);
    composed_.reset();
    countdown_.prepare(options_.timeLimitMinutes);
    host_.setTestView();
    host_.setTimerVisible(countdown_.hasLimit());
    try {
        TestComposer composer(files_, options_.testFolder, random_);
        composed_ = composer.Compose(options_.entries);
    } catch (const XmlError& error) {
        host_.showProgress(false);
        services().message(QStringLiteral("Не удалось составить тест.\r\n") + error.text);
        ShowBeforeTest();
        return false;
    }
    host_.showDocument(composed_->pageParts.JoinLines());
    countdown_.start();
    host_.showProgress(false);

    FormControls& forms = host_.formControls();
    QList<FormEdit> edits;
    const QList<FormControl> controls = forms.read();
    for (int i = 0; i < controls.size(); ++i)
        if (controls[i].kind == FormControlKind::Radio) edits.append(FormEdit{.index = i, .checked = false});
    if (!edits.isEmpty()) forms.apply(edits);
    host_.showTestButtons();
    return true;
}

void TestSession::GradeTest() {
    countdown_.stop();
    // Taken out before anything can process events: a second click or a late
    // tick that slips in while this one grades finds nothing to grade.
    const std::optional<ComposedTest> test = std::exchange(composed_, std::nullopt);
    if (!test) return;
    host_.showProgress(true);
    rightAnswers_ = 0;
    host_.hideTestButtons();
    FormControls& forms = host_.formControls();

    const QString report = markChoices(forms, test->reportParts.JoinLines());
    fieldStore_.SaveFields(forms);
    host_.showDocument(report);
    fieldStore_.RestoreFields(forms);
    std::vector<bool> answeredRight;
    markTypedAnswers(forms, answeredRight);
    host_.dropFocus();
    fieldStore_.RestoreFields(forms);
    showRightAnswers(forms, answeredRight);
    host_.relayout();

    const int total = options_.entries.SumValues();
    journal_.AppendJournalRow(JournalRow(rightAnswers_, total, services().now().date(), countdown_.elapsedSeconds(),
                                         services().locale()));
    host_.showProgress(false);
    host_.setReportView();
}

void TestSession::AbandonTest() {
    countdown_.stop();
    composed_.reset();
}

// Radio buttons of the test page: each answer's report cell gets the right
// colour when it was the right answer, the wrong colour when it was chosen wrongly.
QString TestSession::markChoices(FormControls& forms, QString report) {
    QList<FormEdit> edits;
    const QList<FormControl> controls = forms.read();
    for (int i = 0; i < controls.size(); ++i) {
        const FormControl& c = controls[i];
        if (c.kind != FormControlKind::Radio) continue;
        edits.append(FormEdit{.index = i, .enabled = false});
        const bool right = ParseBool(c.attribute(QStringLiteral("need")), false);
        if (!right && !c.checked) continue;
        if (right && c.checked) ++rightAnswers_;
        const QString& color = right ? options_.rightColor : options_.wrongColor;
        report.replace(cellAttribute(c.id), QStringLiteral("bgcolor=\"%1\"").arg(color));
    }
    if (!edits.isEmpty()) forms.apply(edits);
    return report;
}

// Edit boxes of the report: typed answers against their "need" attribute.
void TestSession::markTypedAnswers(FormControls& forms, std::vector<bool>& answeredRight) {
    QList<FormEdit> edits;
    const QList<FormControl> controls = forms.read();
    answeredRight.assign(size_t(controls.size()), false);
    for (int i = 0; i < controls.size(); ++i) {
        const FormControl& c = controls[i];
        if (c.kind != FormControlKind::Edit) continue;
        const bool right = CompareTextAnswer(c.attribute(QStringLiteral("need")), c.text,
                                             c.attribute(QStringLiteral("separ")));
        if (right) ++rightAnswers_;
        answeredRight[size_t(i)] = right;
        edits.append(FormEdit{.index = i,
                              .background = right ? rightColor_ : wrongColor_,
                              .fontColor = options_.answerTextColor,
                              .readOnly = true});
    }
    if (!edits.isEmpty()) forms.apply(edits);
}

// A field with a "value" shows the right answer; it is blanked and its block
// hidden when the field before it was answered rightly.
void TestSession::showRightAnswers(FormControls& forms, const std::vector<bool>& answeredRight) {
    QList<FormEdit> edits;
    const QList<FormControl> controls = forms.read();
    bool previousRight = false;
    for (int i = 0; i < controls.size(); ++i) {
        if (size_t(i) < answeredRight.size() && answeredRight[size_t(i)]) previousRight = true;
        const QString value = controls[i].attribute(QStringLiteral("value"));
        if (value.isEmpty()) continue;
        FormEdit edit{.index = i, .text = TextBefore(value, QStringLiteral("#")), .background = rightColor_};
        if (previousRight) {
            edit.hideBlock = true;
            edit.defaultCursor = true;
            edit.background = QColor(Qt::white);
            edit.border = false;
            edit.text = QString();
            previousRight = false;
        }
        edits.append(edit);
    }
    if (!edits.isEmpty()) forms.apply(edits);
}

}  // namespace zv

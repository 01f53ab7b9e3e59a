/*
 * Assembles a test page and its report from course files. Compose adds the header, then handles
 * each entry's LISTDATA XML file: it draws the requested number of fillable questions at random
 * and fills copies of the file's page and report templates. The footer comes last. answerCounter_
 * is reset for each Compose call and numbers every answer slot and text field across the whole
 * test, so page and report get the same ids. Its final value becomes answerCount.
 */
#include "course/TestComposer.h"

#include "platform/core/Codec.h"

namespace zv {
namespace {

// Compared with the root name exactly, in letter case too.
const QString kListElement = QStringLiteral("LISTDATA");

AnswerBlock readBlock(const XmlNode& block) {
    AnswerBlock out;
    for (const XmlNode& child : block.children()) {
        // Child names are matched in any letter case; children other than text and title are
        // ignored.
        const QString name = codec::lower(child.name());
        if (name == u"text")
            out.answers.append(child.text());
        else if (name == u"title")
            out.title = child.text();
    }
    return out;
}

QString readingLink(const QString& file) {
    return QStringLiteral("<a href=\"$read*%1\">Прочтите текст</a>.").arg(file);
}

void replaceIn(QString& page, QString& report, const QString& placeholder, const QString& value) {
    page.replace(placeholder, value);
    report.replace(placeholder, value);
}

// For example, slotTag("<answer", 3) gives "<answer3>".
QString slotTag(const QString& prefix, int slot) { return prefix + QString::number(slot) + u'>'; }

}  // namespace

// The placeholders that differ between QUESTBLOCK2 and QUESTBLOCK3.
struct TestComposer::BlockTags {
    QString title;
    QString answer;
    QString blockOpen;
    QString blockClose;
};

std::optional<TestQuestion> ReadQuestion(const XmlNode& element) {
    const XmlNode first = element.child(QStringLiteral("QUESTBLOCK1"));
    const XmlNode choices = element.child(QStringLiteral("QUESTBLOCK2"));
    // A question needs both QUESTBLOCK1 and QUESTBLOCK2; without either it is dropped and never
    // drawn.
    if (first.isNull() || choices.isNull()) return std::nullopt;
    TestQuestion q;
    q.text = first.child(QStringLiteral("TEXT")).text();
    q.textFile = element.child(QStringLiteral("TEXTFN")).text();
    q.choices = readBlock(choices);
    if (const XmlNode second = element.child(QStringLiteral("QUESTBLOCK3")); !second.isNull())
        q.second = readBlock(second);
    if (const XmlNode right = element.child(QStringLiteral("RIGHTANSWER")); !right.isNull()) {
        // Set even when the right answer is empty. The choices then keep file order and <separ> is
        // filled, while FillQuestion still removes the <rans> block.
        q.hasRightAnswer = true;
        q.rightAnswer = right.text();
        q.separator = right.attribute(QStringLiteral("separ"));
    }
    return q;
}

std::vector<int> PickQuestions(int candidates, int count, QRandomGenerator& random) {
    // Asking for more questions than there are gives none at all, not all of them: with 3
    // candidates and a count of 5 the file adds nothing.
    if (count <= 0 || candidates < count) return {};
    std::vector<int> left(static_cast<size_t>(candidates));
    for (int i = 0; i < candidates; ++i) left[size_t(i)] = i;
    std::vector<int> picked;
    while (int(picked.size()) < count) {
        // Drawing without replacement: each pick is erased from left, so the indices are distinct,
        // and the draw order is the order on the page.
        const auto at = size_t(random.bounded(int(left.size())));
        picked.push_back(left[at]);
        left.erase(left.begin() + qsizetype(at));
    }
    return picked;
}

bool RemoveBlock(QString& text, const QString& openTag, const QString& closeTag) {
    const qsizetype start = text.indexOf(openTag, 0, Qt::CaseInsensitive);
    if (start < 0) return false;
    // The closing tag is looked for behind the opening one: one before it would
    // make a block of negative length.
    const qsizetype close = text.indexOf(closeTag, start + openTag.size(), Qt::CaseInsensitive);
    if (close < 0) return false;
    // Removes everything from the start of the opening tag through the end of the closing tag, for
    // the first such block only.
    text.remove(start, close + closeTag.size() - start);
    return true;
}

TestComposer::TestComposer(CourseFiles& files, const QString& testFolder, QRandomGenerator& random)
    : files_(files), testFolder_(testFolder), random_(random) {}

QString TestComposer::readTemplate(const QString& name) {
    // An empty name gives empty text without asking the files.
    return name.isEmpty() ? QString() : files_.readText(testFolder_ + name);
}

ComposedTest TestComposer::Compose(const TArrayInt& entries) {
    ComposedTest test;
    // Reset here, so every test numbers its ids from 1.
    answerCounter_ = 0;
    const QString header = readTemplate(QStringLiteral("header.htm"));
    test.pageParts.Add(header);
    test.reportParts.Add(header);
    for (int e = 0; e < entries.Count(); ++e)
        addFile(entries.GetName(e), entries.GetKind(e), entries.GetValue(e), test);
    const QString footer = readTemplate(QStringLiteral("footer.htm"));
    test.pageParts.Add(footer);
    test.reportParts.Add(footer);
    test.answerCount = answerCounter_;
    return test;
}

void TestComposer::addFile(const QString& fileName, int kind, int count, ComposedTest& test) {
    const QByteArray bytes = files_.open(fileName);
    if (bytes.isEmpty()) return;  // already reported by the file reader
    XmlDocument document;
    try {
        document.load(bytes);
    } catch (const XmlError& error) {
        // Rethrown with the file name in front, so the message says which file failed to parse.
        throw XmlError(QStringLiteral("%1: %2").arg(fileName, error.text));
    }
    const XmlNode list = document.root();
    // A file with any other root element is skipped without a message.
    if (list.name() != kListElement) return;

    // Questions that cannot be filled are not drawn, so the file's others still make up its count.
    std::vector<TestQuestion> questions;
    for (const XmlNode& element : list.children())
        if (auto q = ReadQuestion(element)) questions.push_back(std::move(*q));
    const std::vector<int> picked = PickQuestions(int(questions.size()), count, random_);
    if (picked.empty()) return;

    // The title and rep_title parts are added once per file, before its questions, and only when
    // at least one question was drawn.
    test.pageParts.Add(readTemplate(list.attribute(QStringLiteral("title"))));
    const QString pageTemplate = readTemplate(list.attribute(QStringLiteral("template")));
    test.reportParts.Add(readTemplate(list.attribute(QStringLiteral("rep_title"))));
    const QString reportTemplate = readTemplate(list.attribute(QStringLiteral("rep_body")));
    for (size_t j = 0; j < picked.size(); ++j) {
        // Question numbers restart at 1 in each file.
        const QString number = QString::number(j + 1);
        QString page = QString(pageTemplate).replace(QStringLiteral("<num>"), number);
        QString report = QString(reportTemplate).replace(QStringLiteral("<num>"), number);
        FillQuestion(questions[size_t(picked[j])], page, kind, report);
        test.pageParts.Add(page);
        test.reportParts.Add(report);
    }
}

void TestComposer::FillQuestion(const TestQuestion& q, QString& page, int kind, QString& report) {
    static const BlockTags choiceTags{QStringLiteral("<title1>"), QStringLiteral("<answer"),
                                      QStringLiteral("<ans"), QStringLiteral("</ans")};
    static const BlockTags secondTags{QStringLiteral("<title2>"), QStringLiteral("<answer2_"),
                                      QStringLiteral("<ans2_"), QStringLiteral("</ans2_")};

    replaceIn(page, report, QStringLiteral("<quest>"), q.text);
    // Without a text file, <hrefText> is left in the page and report as it is.
    if (!q.textFile.isEmpty())
        replaceIn(page, report, QStringLiteral("<hrefText>"), readingLink(testFolder_ + q.textFile));
    if (q.hasRightAnswer) report.replace(QStringLiteral("<separ>"), q.separator);
    // Choices keep file order when the question has a right answer or the entry kind is
    // kKindFileOrder; otherwise they are shuffled.
    placeAnswers(q.choices, q.hasRightAnswer || kind == kKindFileOrder, choiceTags, page, report);
    // The second block is shuffled unless it has a title.
    if (q.second) placeAnswers(*q.second, !q.second->title.isEmpty(), secondTags, page, report);

    // A text field takes one number after the question's answer ids. It is numbered when the page
    // holds id_textfield, or when the report has inputparam1 but no id yet.
    if (page.contains(QStringLiteral("id_textfield")) ||
        (report.contains(QStringLiteral("inputparam1")) && !report.contains(QStringLiteral("id=")))) {
        const QString number = QString::number(++answerCounter_);
        page.replace(QStringLiteral("<id_textfield>"), number);
        report.replace(QStringLiteral("inputparam1"), QStringLiteral("id=\"%1\"").arg(number));
    }

    if (!q.rightAnswer.isEmpty()) {
        report.replace(QStringLiteral("<rightanswer>"), q.rightAnswer);
        report.replace(QStringLiteral("<need>"), q.rightAnswer);
    } else {
        // Without a right answer, the first <rans>...</rans> block is cut from the report and
        // <need> is emptied.
        RemoveBlock(report, QStringLiteral("<rans>"), QStringLiteral("</rans>"));
        report.replace(QStringLiteral("<need>"), QString());
    }
}

void TestComposer::placeAnswers(const AnswerBlock& block, bool fileOrder, const BlockTags& tags,
                                QString& page, QString& report) {
    const int count = int(block.answers.size());
    // slotOf maps each answer's index in the file to its zero-based slot; it starts as the
    // identity.
    std::vector<int> slotOf(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) slotOf[size_t(i)] = i;
    if (!fileOrder && count > 0) {
        TArrayInt order;
        order.Shuffle(count, random_);
        // Inverts the shuffled order: the answer that order gives for each place is sent to that
        // place.
        for (int place = 0; place < count; ++place) slotOf[size_t(order.GetValue(place))] = place;
    }
    if (!block.title.isEmpty()) replaceIn(page, report, tags.title, block.title);

    for (int i = 0; i < count; ++i) {
        const int slot = slotOf[size_t(i)] + 1;
        const QString number = QString::number(++answerCounter_);
        replaceIn(page, report, slotTag(tags.answer, slot), block.answers[i]);
        replaceIn(page, report, slotTag(QStringLiteral("<id"), slot), number);
        // The report's cell for this slot gets the same id number as the answer.
        report.replace(slotTag(QStringLiteral("<td tdparam"), slot),
                       QStringLiteral("<td tdparam%1id>").arg(number));
        // The answer first in the file is marked "1", wherever the shuffle put it; every other
        // answer is marked "0".
        page.replace(slotTag(QStringLiteral("<need"), slot), i == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Removes the unused slot blocks from count+1 upward until neither text has one. With 2
    // answers and 4 template slots, blocks 3 and 4 go and the loop stops at 5. A gap in the slot
    // numbers stops it early.
    for (int slot = count + 1;; ++slot) {
        const bool fromPage = RemoveBlock(page, slotTag(tags.blockOpen, slot), slotTag(tags.blockClose, slot));
        const bool fromReport = RemoveBlock(report, slotTag(tags.blockOpen, slot), slotTag(tags.blockClose, slot));
        if (!fromPage && !fromReport) break;
    }
}

}  // namespace zv

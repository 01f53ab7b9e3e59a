#pragma once
// Composing a test: from every test entry a number of questions is drawn at
// random from its XML file, each poured into a question template of the test
// page and of the report page. Every answer and text field gets a running
// number of its own over the whole test; grading finds answers by it.
#include "course/ArrayInt.h"
#include "course/ArrayStr.h"
#include "course/CourseFiles.h"
#include "platform/core/Xml.h"

#include <QRandomGenerator>
#include <QStringList>
#include <optional>
#include <vector>

namespace zv {

// Entry kind whose choice answers keep file order.
inline constexpr int kKindFileOrder = 5;

struct AnswerBlock {
    QStringList answers;  // file order; in QUESTBLOCK2 the first is the right one
    QString title;
};

struct TestQuestion {
    QString text;
    QString textFile;  // TEXTFN: a text the learner may read
    AnswerBlock choices;
    std::optional<AnswerBlock> second;  // QUESTBLOCK3
    bool hasRightAnswer = false;        // a RIGHTANSWER element, even an empty one
    QString rightAnswer;
    QString separator;
};

// The question an element describes; none when it lacks QUESTBLOCK1 or QUESTBLOCK2.
std::optional<TestQuestion> ReadQuestion(const XmlNode& element);

// Draws count distinct indexes below candidates, in random order; none at all
// when count is 0 or there are fewer candidates than that.
std::vector<int> PickQuestions(int candidates, int count, QRandomGenerator& random);

// Removes the first block from the opening tag to the closing tag after it,
// tags in any letter case; whether one was removed.
bool RemoveBlock(QString& text, const QString& openTag, const QString& closeTag);

struct ComposedTest {
    TArrayStr pageParts;
    TArrayStr reportParts;
    int answerCount = 0;
};

class TestComposer {
public:
    // testFolder is put directly in front of template and text names.
    TestComposer(CourseFiles& files, const QString& testFolder, QRandomGenerator& random);

    // Throws XmlError when a test file is not well-formed.
    ComposedTest Compose(const TArrayInt& entries);
    void FillQuestion(const TestQuestion& question, QString& page, int kind, QString& report);

private:
    struct BlockTags;
    void addFile(const QString& fileName, int kind, int count, ComposedTest& test);
    void placeAnswers(const AnswerBlock& block, bool fileOrder, const BlockTags& tags, QString& page,
                      QString& report);
    QString readTemplate(const QString& name);

    CourseFiles& files_;
    QString testFolder_;
    QRandomGenerator& random_;
    int answerCounter_ = 0;
};

}  // namespace zv

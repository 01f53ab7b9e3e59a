// Any bytes as a test file, composed into a test with templates of six slots;
// the same bytes, split at the first zero, as a right and a typed answer.
#include "course/Marks.h"
#include "course/TestComposer.h"
#include "platform/core/Codec.h"

#include <cstdint>
#include <cstdlib>

namespace {

class FuzzFiles : public zv::CourseFiles {
public:
    QByteArray test;
    QByteArray open(const QString&) override { return test; }
    QString readText(const QString& name) override {
        if (name.endsWith(u"rep")) return QStringLiteral("<ans1><td tdparam1><answer1></td></ans1><rans><need></rans>inputparam1");
        return QStringLiteral("<num><quest><hrefText><ans1><answer1><id1><need1></ans1><ans2_1><answer2_1></ans2_1>"
                              "<ans6><answer6></ans6><id_textfield>");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    FuzzFiles files;
    files.test = bytes;
    zv::TArrayInt entries;
    entries.Add(2);
    entries.SetName(0, QStringLiteral("t.xml"));
    entries.SetKind(0, int(size % 6));
    QRandomGenerator random(static_cast<quint32>(size));
    try {
        zv::TestComposer composer(files, QStringLiteral("test\\"), random);
        const zv::ComposedTest test = composer.Compose(entries);
        if (test.answerCount < 0 || test.pageParts.Count() < 2) std::abort();
    } catch (const zv::XmlError&) {
    }
    const QString text = zv::codec::decode(bytes);
    const qsizetype zero = text.indexOf(QChar(0));
    zv::CompareTextAnswer(text.left(zero), zero < 0 ? text : text.mid(zero + 1), text.right(1));
    return 0;
}

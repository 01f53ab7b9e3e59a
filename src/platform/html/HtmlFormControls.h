#pragma once
// The form controls of the page on view, read and changed through our script
// world: one round trip to read them all, one to apply a batch of changes.
#include "platform/core/FormControls.h"

#include <optional>

namespace zv {

class HtmlViewer;

class HtmlFormControls : public FormControls {
public:
    explicit HtmlFormControls(HtmlViewer& viewer) : viewer_(viewer) {}

    QList<FormControl> read() override;
    // The same within `timeoutMs`; none when the page did not answer in time.
    std::optional<QList<FormControl>> readWithin(int timeoutMs);
    void apply(const QList<FormEdit>& edits) override;

private:
    HtmlViewer& viewer_;
};

}  // namespace zv

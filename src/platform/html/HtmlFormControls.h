#pragma once
// The form controls of the page on view, read and changed through our script
// world: one round trip to read them all, one to apply a batch of changes.
#include "platform/core/FormControls.h"

namespace zv {

class HtmlViewer;

class HtmlFormControls : public FormControls {
public:
    explicit HtmlFormControls(HtmlViewer& viewer) : viewer_(viewer) {}

    QList<FormControl> read() override;
    void apply(const QList<FormEdit>& edits) override;

private:
    HtmlViewer& viewer_;
};

}  // namespace zv

#pragma once
// A label that keeps its full caption and, when cut is on, shows it shortened by
// whole words with "..." to fit its width; it can look like a link.
#include "platform/theme/TeControls.h"

namespace zv {

class TSkLabel : public TTeLabel {
    Q_OBJECT
public:
    explicit TSkLabel(QWidget* parent);

    QString actionText;  // kept, never raised
    QString fullCaption() const { return fullCaption_; }
    bool cut() const { return cut_; }

    void SetFullCaption(const QString& text);
    void SetCut(bool on);
    void SetLinkLook(bool on);
    void RefreshCaption();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString fullCaption_;
    bool cut_ = false;
};

}  // namespace zv

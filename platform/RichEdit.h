#pragma once

#include "Control.h"

#include <QTextEdit>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A read-only box of plain lines in one font and colour: the page the print commands prepare.
// Its caption is the whole text: the lines joined by CR LF.
class RichEdit : public QTextEdit, public Control {
    Q_OBJECT
public:
    explicit RichEdit(QWidget* parent = nullptr);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    void addLine(std::string_view line);
    std::vector<std::string> lines() const;
    void clearLines();

protected:
    bool captionNamesControl() const override { return false; }

private:
    // An empty box and a box holding one empty line read the same text; this tells them apart.
    bool hasLines_ = false;
};

} // namespace platform

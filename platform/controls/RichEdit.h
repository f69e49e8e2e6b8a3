#pragma once

#include "platform/controls/Control.h"

#include <QFrame>
#include <QTextCursor>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PageBox;

// A read-only box of plain lines in one font and colour: the page the print commands prepare.
// Each line is a paragraph with its own first-line indent. Its caption is the whole text: the
// lines joined by CR LF. The text box inside, with its document, is made when the first line
// comes or the box is first shown: it stays hidden and empty in most runs, and making it cost
// the window's start-up a good part of its own.
class RichEdit : public QFrame, public Control {
    Q_OBJECT
public:
    explicit RichEdit(QWidget* parent = nullptr);
    ~RichEdit() override;

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    // The lines go in with the first-line indent in force.
    void addLine(std::string_view line);
    void addLines(const std::vector<std::string>& lines);
    std::vector<std::string> lines() const;
    int lineCount() const;
    void clearLines();

    // The first-line indent, in points, of the lines added from now on.
    void setFirstLineIndent(int points);
    int firstLineIndent() const { return firstLineIndent_; }
    // The indent, in points, that a line was added with.
    int lineIndent(int index) const;

    // Both scroll bars, shown when the text needs them, or none.
    void setScrollBars(bool both);
    bool hasScrollBars() const;

    // The font size in points; it stays for the lines to come and for printing.
    void setFontPoints(int points);
    // The font size in points, also when the form gave it in pixels.
    double fontPoints() const;

    // Where the box's own text cursor stands.
    QTextCursor textCursor() const;

protected:
    bool captionNamesControl() const override { return false; }
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PageBox& box();

    PageBox* box_ = nullptr; // a child widget, made on first need
    bool scrollBars_ = false;
    // An empty box and a box holding one empty line read the same text; this tells them apart.
    bool hasLines_ = false;
    int firstLineIndent_ = 0;
};

} // namespace platform

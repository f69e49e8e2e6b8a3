#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A PDF file read back as a reader sees it, through poppler's pdfinfo and pdftotext.
struct PdfLine {
    int page;    // from 1
    double left; // the left edge of its first word, in points
    // Its words in UTF-8, joined by one blank: runs of blanks do not survive the PDF.
    std::string text;
};

struct PdfDocument {
    std::string title;
    int pages = 0;
    std::vector<PdfLine> lines; // top to bottom, page after page
};

// Throws std::runtime_error when the tools fail or the file is no PDF.
PdfDocument readPdf(const std::filesystem::path& pdf);

// The text with every run of blanks made one blank, to compare with a PdfLine.
std::string singleBlanks(const std::string& text);

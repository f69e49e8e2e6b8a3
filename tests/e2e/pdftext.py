"""A PDF file read back as a reader sees it, through poppler's pdfinfo and pdftotext."""

import html
import re
import subprocess


class PdfLine:
    def __init__(self, page, left, text):
        self.page = page  # from 1
        self.left = left  # the left edge of the first word, in points
        self.text = text  # the words joined by one blank

    def __repr__(self):
        return f"PdfLine(page={self.page}, left={self.left:.1f}, text={self.text!r})"


def info(path):
    out = subprocess.run(["pdfinfo", "-enc", "UTF-8", path], check=True, capture_output=True,
                         text=True).stdout
    fields = {}
    for line in out.splitlines():
        name, _, value = line.partition(":")
        fields[name.strip()] = value.strip()
    return fields


def lines(path):
    """The lines top to bottom, page after page: words on one baseline make a line. Words of
    control characters alone, which glyphs drawn as pictures leave, are no words."""
    out = subprocess.run(["pdftotext", "-enc", "UTF-8", "-bbox", path, "-"], check=True,
                         capture_output=True, text=True).stdout
    pages = []
    for match in re.finditer(r'<page [^>]*>|<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>'
                             r'([^<]*)</word>', out):
        if match.group(1) is None:
            pages.append([])
        elif pages and match.group(3).strip("".join(map(chr, range(32)))):
            pages[-1].append((float(match.group(2)), float(match.group(1)),
                              html.unescape(match.group(3))))
    result = []
    for number, words in enumerate(pages, start=1):
        words.sort(key=lambda word: (round(word[0]), word[1]))
        previous_y = None
        for y, x, text in words:
            if previous_y is None or abs(y - previous_y) > 1.0:
                result.append(PdfLine(number, x, text))
            else:
                result[-1].text += " " + text
            previous_y = y
    return result


def single_blanks(text):
    return " ".join(text.split())

#include "data/PageCount.h"

int a4PageCount(int lineCount) {
    if (lineCount <= 0) {
        return 0;
    }
    return (lineCount + linesPerA4Page - 1) / linesPerA4Page;
}

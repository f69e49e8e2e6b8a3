#include "Kvetolik.h"

#include "DateBoxes.h"
#include "DayLists.h"
#include "RecordReader.h"

#include <string>

void TForm1::MClick() {
    M->hide();
    ListBox4->clearLines();
    ListBox4->setFontColor(platform::colors::lightBlue);
    hideGroup({ComboBox1, ComboBox3, Panel5, Panel7});
    Panel13->show();
    Panel13->setCaption("0");
    moduleState.monthViewMode = Flag::on;
}

void TForm1::ListMonth() {
    auto& s = moduleState;
    ListBox4->clearLines();
    // No range check: a text that is no month matches no record and lists nothing.
    const long long month = boxNumber(ComboBox2->caption());
    int count = 0;
    forEachRecord(s.records, [&](const RecordVariables& record) {
        if (record.recordMonth == month) {
            ListBox4->addLine(datePrefix(record.recordDay, record.recordMonth) + record.recordText);
            ++count;
        }
    });
    Panel13->setCaption(std::to_string(count));
}

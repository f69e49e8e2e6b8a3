#include "window/Kvetolik.h"

#include "platform/controls/PopupMenu.h"
#include "platform/printer/PrintDialogs.h"
#include "platform/printer/Printer.h"
#include "platform/system/Timer.h"
#include "window/NamedHandler.h"

// Every event of the form reaches its handler here, so one file shows what each control does:
// bindEvents for the form and the controls it shows as it starts, bindLaterEvents for those
// built after its first paint.
void TForm1::bindEvents() {
    onHide = [this] { FormHide(); };
    onMouseMove = NAMED_HANDLER(FormMouseMove);

    BB->onClick = [this] { BBClick(); };
    BitBtn1->onClick = [this] { BitBtn1Click(); };
    CheckBox1->onClick = [this] { CheckBox1Click(); };
    CheckBox2->onClick = [this] { CheckBox2Click(); };

    Panel4->onDblClick = [this] { Panel4DblClick(); };
    Panel2->onClick = [this] { Panel2Click(); };
    Panel2->onDblClick = [this] { Panel2DblClick(); };

    bindMouseMove({Panel1, Label1, Label2, Image1, Label3}, NAMED_HANDLER(BB13MouseMove));
    enterMode(Mode::normal);
    bindMouseMove({CheckBox1, CheckBox2}, NAMED_HANDLER(BB11MouseMove));
    ListBox1->onMouseMove = NAMED_HANDLER(ListBox1MouseMove);
    ListBox2->onMouseMove = NAMED_HANDLER(ListBox2MouseMove);
    ListBox3->onMouseMove = NAMED_HANDLER(ListBox3MouseMove);
    ListBox4->onMouseMove = NAMED_HANDLER(ListBox4MouseMove);

    // Calendar navigation: Page Up and Page Down in the day lists.
    ListBox1->onKeyDown = [this](int& key) { ListBox1KeyDown(key); };
    ListBox2->onKeyDown = [this](int& key) { ListBox2KeyDown(key); };
    ListBox3->onKeyDown = [this](int& key) { ListBox3KeyDown(key); };
    ListBox4->onKeyDown = [this](int& key) { ListBox4KeyDown(key); };

    // Editing: a double-click opens the line's reminder.
    ListBox1->onDblClick = [this] { ListBox1DblClick(); };
    ListBox2->onDblClick = [this] { ListBox2DblClick(); };
    ListBox3->onDblClick = [this] { ListBox3DblClick(); };
    ListBox4->onDblClick = [this] { ListBox4DblClick(); };

    // Printing: the print menu, the printer set-up and the printer the two dialogs share.
    BitBtn2->onClick = [this] { BitBtn2Click(); };
    BitBtn3->onClick = [this] { BitBtn3Click(); };
    printer = new platform::Printer(this);
    PrintDialog1 = new platform::PrintDialog(*printer, this);
    PrinterSetupDialog1 = new platform::PrinterSetupDialog(*printer, this);

    Timer1 = new platform::Timer(this);
    Timer1->setInterval(1);
    Timer1->onTimer = [this] { Timer1Timer(); };

    bindKeys();
}

void TForm1::bindLaterEvents() {
    Label10->onClick = [this] { Label10Click(); };
    BBB1->onClick = [this] { BBB1Click(); };
    BBB2->onClick = [this] { BBB2Click(); };
    BB77->onClick = [this] { BB77Click(); };
    BB77->onMouseUp = [this](platform::MouseButton button) { BB77MouseUp(button); };

    BB13->onMouseMove = NAMED_HANDLER(BB13MouseMove);
    BB10->onMouseMove = NAMED_HANDLER(BB10MouseMove);
    Panel15->onMouseMove = NAMED_HANDLER(Panel15MouseMove);
    bindMouseMove({BB1,  BB2,  BB3, BB4, BB5, BB6, BB7, BB8, BB9,  BB11, BB12,
                   BB14, BB77, B0,  B1,  B2,  B3,  B4,  M,   BBB1, BBB2, RichEdit1},
                  NAMED_HANDLER(BB11MouseMove));
    ListBox5->onMouseMove = NAMED_HANDLER(ListBox5MouseMove);
    ListBox6->onMouseMove = NAMED_HANDLER(ListBox6MouseMove);
    P10->onMouseMove = NAMED_HANDLER(FormMouseMove);
    Panel12->onMouseMove = NAMED_HANDLER(Panel12MouseMove);
    Label10->onMouseMove = NAMED_HANDLER(Label10MouseMove);

    // Calendar navigation: day stepping, go to date, month view.
    BB1->onClick = [this] { BB1Click(); };
    BB2->onClick = [this] { BB2Click(); };
    BB6->onClick = [this] { BB6Click(); };
    BB4->onClick = [this] { BB4Click(); };
    BB3->onClick = [this] { BB3Click(); };
    BB5->onClick = [this] { BB5Click(); };
    M->onClick = [this] { MClick(); };
    ComboBox1->onChange = [this] { ComboBox1Change(); };
    // The year box changes the month's length as much as the month box does.
    ComboBox2->onChange = [this] { ComboBox2Change(); };
    ComboBox3->onChange = [this] { ComboBox2Change(); };

    // New reminder. Ulož saves also when the focus moves onto it (Tab from the message).
    BB7->onClick = [this] { BB7Click(); };
    BB8->onClick = [this] { BB8Click(); };
    BB8->onEnter = [this] { BB8Click(); };
    BB9->onClick = [this] { BB9Click(); };
    Edit1->onChange = [this] { Edit1Change(); };

    ListBox5->onDblClick = [this] { ListBox5DblClick(); };

    // Review and search.
    BB11->onClick = [this] { BB11Click(); };
    BB12->onClick = [this] { BB12Click(); };
    B0->onClick = [this] { B0Click(); };
    B1->onClick = [this] { B1Click(); };
    B2->onClick = [this] { B2Click(); };
    B3->onClick = [this] { B3Click(); };
    B4->onClick = [this] { B4Click(); };
    ListBox5->onClickCheck = [this] { ListBox5ClickCheck(); };
    BB14->onClick = [this] { BB14Click(); };

    markCommandKeys();
}

#include "Kvetolik.h"

#include "Timer.h"

// Every event of the form reaches its handler here, so one file shows what each control does.
void TForm1::bindEvents() {
    BB->onClick = [this] { BBClick(); };
    CheckBox1->onClick = [this] { CheckBox1Click(); };
    CheckBox2->onClick = [this] { CheckBox2Click(); };

    Timer1 = new platform::Timer(this);
    Timer1->setInterval(1);
}

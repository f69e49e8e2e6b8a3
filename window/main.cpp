#include "Application.h"
#include "Bootstrap.h"
#include "ErrorReport.h"
#include "Kvetolik.h"
#include "Text.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    platform::Application::installFontSubstitutes();
    platform::Application& application = platform::Application::instance();
    application.setTitle(text::fromUtf8("Kvetolík v. 1.4w"));

    std::unique_ptr<TForm1> form;
    try {
        form = std::make_unique<TForm1>();
    } catch (const StartupError& error) {
        // Never run over a reminder file that could not be read: say why and end.
        platform::showMessage(error.what());
        return 1;
    }
    application.setMainForm(form.get());
    form->show();
    return qtApplication.exec();
}

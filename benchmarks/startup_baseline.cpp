// The yardsticks of the start-up benchmark: a bare window, or with BASELINE_LABEL a
// window holding one label, each the size of the main window and in the program's own
// font, ended at its first paint exactly as the program's benchmark is.
#include "firstpaint.h"
#include "forms/formkit.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);

    FirstPaint::ExitAfterFirstPaintOf(QStringLiteral("baseline"));
    QWidget window;
    window.setObjectName(QStringLiteral("baseline"));
    window.setWindowTitle(FormKit::windowCaption());
    window.setFixedSize(FormKit::twips(8040), FormKit::twips(5790));
    window.setFont(FormKit::verdana(8.25));
#ifdef BASELINE_LABEL
    QLabel label(QStringLiteral("Your Personal Details"), &window);
    label.setFont(FormKit::verdana(8.25, true));
    label.move(FormKit::twips(600), FormKit::twips(345));
#endif
    window.show();
    return app.exec();
}

// Answers the modal dialog the code under test is about to show.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Once the event loop runs, `accion` acts inside the modal dialog of type T. Whatever
// happens there (a failed ASSERT returns early, an exception), the dialog is closed
// afterwards, so a failing test fails at once instead of waiting for the time-out of
// the run; a dialog left open is a failure of its own. With no such dialog showing,
// whatever modal dialog is up instead is closed and the test fails.
template <class T>
void alMostrarse(std::function<void(T&)> accion, const char* nombre = "dialog") {
    QTimer::singleShot(0, [accion = std::move(accion), nombre] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialogo = qobject_cast<T*>(modal);
        if (!dialogo) {
            ADD_FAILURE() << "no modal " << nombre << " is showing";
            if (auto* otro = qobject_cast<QDialog*>(modal)) otro->reject();
            return;
        }
        const QPointer<T> vivo(dialogo);
        const bool fallabaAntes = ::testing::Test::HasFailure();
        try {
            accion(*dialogo);
        } catch (...) {
            ADD_FAILURE() << "exception inside the " << nombre;
        }
        if (vivo && vivo->isVisible()) {
            if (fallabaAntes || !::testing::Test::HasFailure()) ADD_FAILURE() << "the " << nombre << " was left open";
            vivo->reject();
        }
    });
}

#include "app/widgets/MetafileWaitDialog.h"

#include <QApplication>
#include <QProgressDialog>

MetafileWaitDialog::MetafileWaitDialog() {
    SetMetafileWaitIndicator(this);
}

MetafileWaitDialog::~MetafileWaitDialog() {
    SetMetafileWaitIndicator(nullptr);
    delete m_box;
}

void MetafileWaitDialog::Begin(const std::function<void()>& cancel) {
    delete m_box;
    // Over the window the user works in; before the first window shows, centred on the screen.
    QWidget* const owner = QApplication::activeWindow();
    m_box = new QProgressDialog(QStringLiteral("Die Metadatei wird gelesen …"), QStringLiteral("Abbrechen"),
                                0, 0, owner);
    m_box->setWindowTitle(QStringLiteral("Bitte warten"));
    // Modal: while the decode runs, no other action of the program may start.
    m_box->setWindowModality(Qt::ApplicationModal);
    m_box->setAutoClose(false);
    m_box->setAutoReset(false);
    m_box->setMinimumDuration(0);
    QObject::connect(m_box, &QProgressDialog::canceled, m_box, [cancel] { cancel(); });
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_box->show();
}

void MetafileWaitDialog::End() {
    QApplication::restoreOverrideCursor();
    if (m_box) {
        m_box->hide();
        m_box->deleteLater();
    }
    m_box = nullptr;
}

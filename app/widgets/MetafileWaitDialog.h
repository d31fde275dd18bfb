// The wait indicator of the picture loader on screen: a modal box "Die Metadatei wird gelesen …" with a
// running bar and "Abbrechen", and the busy pointer, while a slow metafile is decoded.
#pragma once

#include "app/pictures/PictureDecoderProcess.h"

#include <QPointer>
#include <QProgressDialog>


class MetafileWaitDialog : public MetafileWaitIndicator {
public:
    // Installs itself as the loader's indicator for as long as it lives.
    MetafileWaitDialog();
    ~MetafileWaitDialog() override;

    void Begin(const std::function<void()>& cancel) override;
    void End() override;

    // The box while it is shown, else nullptr.
    QProgressDialog* Box() const { return m_box.data(); }

private:
    QPointer<QProgressDialog> m_box;
};

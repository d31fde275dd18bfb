// Form loaders that know the two controls, as a host program that loads .ui files at run time has them.
// Every board they create counts its repaints from birth.
#pragma once

#include "board/ChessBrd.h"
#include "controls/arrowbtn.h"

#include <QFormBuilder>
#include <QUiLoader>

#include <map>

using namespace Zugwerk;

struct PaintCounts {
    std::map<const TChessBrd*, int> paints;
};

template <class Base> class ControlsLoader : public Base {
public:
    // Boards play no engine unless `withEngine`.
    explicit ControlsLoader(PaintCounts* counts = nullptr, bool withEngine = false)
        : m_counts(counts), m_withEngine(withEngine) {}

protected:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        QWidget* w = nullptr;
        if (className == QLatin1String("TChessBrd")) {
            auto* board = new TChessBrd(parent);
            if (!m_withEngine)
                board->SetEngineLink(nullptr);
            if (m_counts)
                board->OnPaint = [counts = m_counts](TChessBrd* sender) { ++counts->paints[sender]; };
            w = board;
        } else if (className == QLatin1String("TArrowButton")) {
            w = new TArrowButton(parent);
        } else {
            return Base::createWidget(className, parent, name);
        }
        w->setObjectName(name);
        return w;
    }

private:
    PaintCounts* m_counts;
    bool m_withEngine;
};

using BoardUiLoader = ControlsLoader<QUiLoader>;
using BoardFormBuilder = ControlsLoader<QFormBuilder>;

// The piece-set chooser: the list of sets, the colour, the arrows through the six pieces, the preview
// of one cell of the set buffer, and loading a user set.
#include "app/dialogs/KAMain.h"
#include "app/pictures/PictureLoader.h"
#include "app/widgets/ListChange.h"
#include "app/widgets/PictureBox.h"
#include "app/widgets/Prompter.h"
#include "app/widgets/RadioGroup.h"
#include "board/ChessBrd_p.h"
#include "board/HighDensityPictures.h"
#include "board/PieceSetLayout.h"
#include "controls/arrowbtn.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <array>

using namespace Zugwerk;

namespace {

const std::array<QString, PieceSetLayout::Columns> PieceNames = {
    QStringLiteral("Bauer"), QStringLiteral("Pferd"), QStringLiteral("Läufer"),
    QStringLiteral("Turm"),  QStringLiteral("Dame"),  QStringLiteral("König")};

} // namespace

const QImage& TForm1::AsBitmap(Picture& holder) {
    if (holder.kind != Picture::Kind::Bitmap) {
        holder.kind = Picture::Kind::Bitmap;
        holder.image = QImage();
    }
    return holder.image;
}

void TForm1::ConnectChoosers() {
    // Connected after the start-up: its own selection of the lists is not a change by the user.
    ConnectListChange(ComboBox1, [this] { ComboBox1Change(); });
    RadioGroup8->OnClick = [this](RadioGroup*) { RadioGroup8Click(); };
    ArrowButton1->OnClick = [this](TArrowButton*) { ArrowButton1Click(); };
    ArrowButton2->OnClick = [this](TArrowButton*) { ArrowButton2Click(); };
    // The arrow buttons take no focus; from the keyboard the preview steps through the pieces.
    pb->SetStepKeys([this](int step) { step < 0 ? ArrowButton2Click() : ArrowButton1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheet2)
            TabSheet2Show();
    });

    ConnectListChange(ComboBox2, [this] { ComboBox2Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TForm1::SelectImage() {
    PieceIndex = 0;
    Label11->setText(PieceNames[0]);
    const QImage& set = AsBitmap(ibuf);
    CellWidth = set.width() / PieceSetLayout::Columns;
    CellHeight = set.height() / PieceSetLayout::Rows;
    ShowImage(PieceIndex, RadioGroup8->ItemIndex());
}

void TForm1::ShowImage(int piece, int colour) {
    const int sourceTop = colour == 1 ? PieceSetLayout::PieceRow(1) * CellHeight : 0;
    QImage& canvas = TChessBrdPrivate::get(pb)->Canvas();
    canvas.fill(Qt::white);
    const QImage& set = AsBitmap(ibuf);
    if (CellWidth > 0 && CellHeight > 0 && !set.isNull()) {
        QPainter painter(&canvas);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Unscaled and centred; a cell larger than the box is clipped at all sides.
        const QSize box = canvas.deviceIndependentSize().toSize();
        const QPoint target((box.width() - CellWidth) / 2, (box.height() - CellHeight) / 2);
        const QRect source(piece * CellWidth, sourceTop, CellWidth, CellHeight);
        const QImage twice = HighDensityPictures::UsesRendition(canvas.devicePixelRatio())
                                 ? HighDensityPictures::RenditionOf(set)
                                 : QImage();
        if (twice.isNull()) {
            painter.drawImage(target, set, source);
        } else {
            // The rendition's piece over the white box, its edges blended by their coverage.
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(QRect(target, source.size()), twice,
                              QRect(source.topLeft() * 2, source.size() * 2));
        }
    }
    pb->update();
}

void TForm1::ComboBox1Change() {
    PutBuiltInPieceSet();
    if (ListItemIndex(ComboBox1) == UserSetEntry) {
        Button3->setEnabled(true);
        ibuf = ileer;
        SelectImage();
    } else {
        Button3->setEnabled(false);
    }
    SelectImage();
}

void TForm1::RadioGroup8Click() {
    ShowImage(PieceIndex, RadioGroup8->ItemIndex());
}

void TForm1::TabSheet2Show() {
    ShowImage(PieceIndex, RadioGroup8->ItemIndex());
}

void TForm1::ArrowButton1Click() {
    PieceIndex = (PieceIndex + 1) % PieceSetLayout::Columns;
    Label11->setText(PieceNames[std::size_t(PieceIndex)]);
    ShowImage(PieceIndex, RadioGroup8->ItemIndex());
}

void TForm1::ArrowButton2Click() {
    PieceIndex = (PieceIndex + PieceSetLayout::Columns - 1) % PieceSetLayout::Columns;
    Label11->setText(PieceNames[std::size_t(PieceIndex)]);
    ShowImage(PieceIndex, RadioGroup8->ItemIndex());
}

void TForm1::Button3Click() {
    FileDialogRequest request;
    request.title = QStringLiteral("Figurensatz laden");
    request.filter = QStringLiteral("Figurensätze (*.zgb);;"
                                    "Bilddateien (*.bmp *.dib *.gif *.jpg *.jpeg *.png *.ico *.emf *.wmf)");
    request.defaultSuffix = QStringLiteral("zgb");
    if (const std::optional<QString> chosen = m_prompter.OpenFile(this, request)) {
        FiguresPath = *chosen;
        QString error;
        if (!LoadPicture(FiguresPath, ibuf, error)) {
            // The buffer keeps its picture and the preview stays as it is; OK reports the file.
            m_prompter.Error(this, error);
            return;
        }
    }
    SelectImage();
}

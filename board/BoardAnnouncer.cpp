// Reports as notification objects: their accessible interface and the events that show them.
#include "board/BoardAnnouncer.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QAccessibleInterface>
#include <QWindow>

namespace Zugwerk {

namespace {

// Qt drops events while no reader listens; the Announced signal tells hosts and tests all the same.
void Send(QAccessibleEvent& event) {
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
}

class ReportAccessible : public QAccessibleInterface {
public:
    explicit ReportAccessible(BoardReport* report) : m_report(report) {}

    bool isValid() const override { return m_report && m_report->Host(); }
    QObject* object() const override { return m_report; }
    QWindow* window() const override {
        return isValid() ? m_report->Host()->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return isValid() ? QAccessible::queryAccessibleInterface(m_report->Host()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? m_report->Text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Where the host is: a reader that looks for the report's place finds the widget it speaks for.
    QRect rect() const override {
        if (!isValid())
            return {};
        const QWidget* host = m_report->Host();
        return QRect(host->mapToGlobal(QPoint(0, 0)), host->size());
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State st;
        st.invisible = !isValid() || !m_report->Host()->isVisible();
        st.readOnly = true;
        return st;
    }

private:
    QPointer<BoardReport> m_report;
};

QAccessibleInterface* ReportFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("Zugwerk::BoardReport"))
        if (auto* report = qobject_cast<BoardReport*>(object))
            return new ReportAccessible(report);
    return nullptr;
}

} // namespace

BoardReport::BoardReport(const QString& text, QWidget* host, QObject* parent)
    : QObject(parent), m_text(text), m_host(host) {}

BoardAnnouncer::BoardAnnouncer(QWidget* host) : QObject(host), m_host(host) {
    InstallAccessibility();
}

BoardAnnouncer::~BoardAnnouncer() = default;

void BoardAnnouncer::InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(ReportFactory);
        return true;
    }();
    (void)installed;
}

void BoardAnnouncer::Announce(const QString& text) {
    if (text.isEmpty() || !m_host)
        return;
    // A new object per report: one whose text each report rewrote would have its earlier words lost
    // whenever the reader fetches them after the next report.
    auto* report = new BoardReport(text, m_host, this);
    m_reports.push_back(report);
    while (m_reports.size() > std::size_t(HeldReportCount)) {
        delete m_reports.front(); // QObject's destructor tells the readers it is gone
        m_reports.pop_front();
    }
    QAccessibleEvent shown(report, QAccessible::ObjectShow);
    Send(shown);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(m_host.data(), text);
    Send(announcement);
#endif
    emit Announced(text);
}

QString BoardAnnouncer::LastReport() const {
    return m_reports.empty() ? QString() : m_reports.back()->Text();
}

QStringList BoardAnnouncer::HeldReports() const {
    QStringList texts;
    for (const BoardReport* r : m_reports)
        texts << r->Text();
    return texts;
}

} // namespace Zugwerk

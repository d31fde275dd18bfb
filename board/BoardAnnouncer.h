// The channel that carries a widget's spoken reports to screen readers.
//
// Each report is an accessible object of its own, of the notification role, a child of the widget in
// the accessibility tree, that appears ("showing") the moment it is made. A screen reader speaks a
// notification that appears whatever has its focus, where it would speak a changed description only for
// the focused object; and since no report is ever rewritten, a reply that follows at once cannot take
// the words of the report before it. Reports are spoken in the order they are made. Where Qt has the
// announcement event, it is sent as well.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>

class QAccessibleEvent;

namespace Zugwerk {

class BoardReport;

class BoardAnnouncer : public QObject {
    Q_OBJECT
public:
    // Reports appear as children of host; the announcer is a child of host as well.
    explicit BoardAnnouncer(QWidget* host);
    ~BoardAnnouncer() override;

    // Makes a report; an empty text makes none.
    void Announce(const QString& text);
    // The last report made; empty before the first.
    QString LastReport() const;
    // The reports still held, oldest first. A reader fetches a report's text after it appeared, so the
    // last ones stay readable; older ones are dropped.
    QStringList HeldReports() const;
    static constexpr int HeldReportCount = 24;

    // Registers the accessible interface of the reports (once per program).
    static void InstallAccessibility();

signals:
    // Each report, in order, as it is made.
    void Announced(const QString& text);

private:
    QPointer<QWidget> m_host;
    std::deque<BoardReport*> m_reports;
};

// One report: an object without a window of its own, named by its text.
class BoardReport : public QObject {
    Q_OBJECT
public:
    BoardReport(const QString& text, QWidget* host, QObject* parent);
    const QString& Text() const { return m_text; }
    QWidget* Host() const { return m_host; }

private:
    QString m_text;
    QPointer<QWidget> m_host;
};

} // namespace Zugwerk

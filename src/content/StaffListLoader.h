#pragma once

#include "base/Failure.h"
#include "content/DelimitedText.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

class OfficeProcess;
class StaffListFile;

// Reads a staff list away from the window's thread: a large workbook takes the office seconds,
// and the window keeps answering meanwhile. The file and the office it reads through live on one
// worker thread for the loader's life, since the office is used from one thread only. Requests
// are served in order; each answer comes back on the loader's own thread as finished().
class StaffListLoader : public QObject {
    Q_OBJECT

public:
    // What one request gave.
    struct Reading {
        Failure failure;
        QString path;
        QString sha256;
        bool workbook = false;
        QStringList sheets;
        int activeSheet = 0;
        QString sheet; // the sheet read; empty for a text file
        QList<QStringList> rows;
        // How a text file was read (its rows are in `rows`).
        QString encoding;
        bool encodingDetected = false;
        QChar delimiter;
        bool delimiterDetected = false;
    };

    explicit StaffListLoader(QObject *parent = nullptr);
    ~StaffListLoader() override;
    StaffListLoader(const StaffListLoader &) = delete;
    StaffListLoader &operator=(const StaffListLoader &) = delete;

    // Opens the file and reads it: a workbook's active sheet, a text file with its encoding and
    // delimiter detected.
    void open(const QString &path);
    // Reads another sheet of the open workbook.
    void readSheet(const QString &sheet);
    // Reads the open text file again with the operator's encoding and delimiter.
    void readText(const DelimitedText::Choice &choice);

    // Whether a request has not been answered yet.
    bool busy() const { return m_pending > 0; }

Q_SIGNALS:
    void finished(const StaffListLoader::Reading &reading);

private:
    void post(std::function<Reading(StaffListFile &)> work);
    static Reading described(const StaffListFile &file, Failure failure);

    QThread m_thread;
    QObject *m_worker = nullptr; // lives on m_thread; the context the requests run in
    // Used on m_thread only (made before it starts; the office ended from here only to stop a
    // read when the loader goes).
    std::unique_ptr<OfficeProcess> m_office;
    std::unique_ptr<StaffListFile> m_file;
    int m_pending = 0;
    std::atomic<bool> m_closing = false;
};

#pragma once

#include "TPackItem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <exception>
#include <functional>

struct zip;

// Writes, reads, signs and tests delivery packages: a standard zip archive (the packed files plus a
// "_HDRFL__" item with the header lines) followed by the 40-byte signed trailer of PackageSignature.
// Failures raise PackerError; a cancel from a progress handler raises PackerCancelled.
// Every operation that needs the archive opens it itself and leaves it open or closed as it found it.
class TCustomPacker {
public:
    using TOnProgress = std::function<void(TCustomPacker* sender, int itemIndex, quint8 progress, bool& cancel)>;
    using TOnIntegrity = std::function<void(TCustomPacker* sender, quint8 progress, bool& cancel)>;
    using TNotifyEvent = std::function<void(TCustomPacker* sender)>;

    enum ResultCode { Valid = 0, HeaderCorrupt = 1, FileCorrupt = 2, FileInvalid = 4, FileMissing = 255 };

    TCustomPacker();
    virtual ~TCustomPacker();
    TCustomPacker(const TCustomPacker&) = delete;
    TCustomPacker& operator=(const TCustomPacker&) = delete;

    void Pack();
    void UnpackAll();
    void Unpack(int index);
    int ItemCount();
    void GetItem(int index, TPackItem& item);
    int TestIntegrity(bool silent);
    int CheckSignature();
    void OpenArchive();
    void CloseArchive();
    bool IsOpen() const { return m_zip != nullptr; }

    // The message that TestIntegrity raises for a result code (empty for 0 and 255).
    QString ResultMessage(int code) const;

protected:
    virtual void DoAfterPack();
    virtual void DoAfterUnpack();

    QString TempDirectory() const { return m_tempDirectory; }
    void SetTempDirectory(const QString& folder) { m_tempDirectory = folder; }
    QString BaseDirectory() const { return m_baseDirectory; }
    void SetBaseDirectory(const QString& folder) { m_baseDirectory = folder; }
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName);
    QString FullPath() const;
    QStringList Header();
    void SetHeader(const QStringList& lines);
    QStringList Files() const { return m_files; }
    void SetFiles(const QStringList& entries) { m_files = entries; }
    QString version() const { return QStringLiteral("2.0"); }

    TOnProgress OnProgress;
    TOnProgress OnProgressItem;
    TOnIntegrity OnIntegrity;
    TNotifyEvent OnBeforePack;
    TNotifyEvent OnAfterPack;
    TNotifyEvent OnBeforeUnpack;
    TNotifyEvent OnAfterUnpack;
    TNotifyEvent OnCancel;

private:
    class OpenGuard;
    friend class OpenGuard;
    struct PackSource;
    friend struct PackSource;

    void openForReading();
    void loadHeader();
    void requireOpen() const;
    QString itemName(int index) const;
    bool isHeaderIndex(int index) const;
    QStringList collectFiles() const;
    void writeZipPart(const QStringList& names);
    void storeWhatDidNotShrink();
    void sign();
    void extractTagged();
    // Reads an item block by block into `take` (false stops it); true when the whole item was read and
    // its CRC matched. `progress` sees the bytes read and the item's size, starting at 0.
    bool readItem(int index, const std::function<bool(const char*, qint64)>& take,
                  const std::function<void(quint64, quint64)>& progress = {}) const;
    void extractItem(int index, const QString& target);
    int compareItems();
    bool sameAsFile(int index, const QString& path) const;
    void refuseUnsafeName(int index) const;

    // Progress of Pack and the unpack operations.
    void startOperation(int items);
    void itemProgress(int index, int percent);
    void itemDone(int index);
    void finishCurrentItem();
    void endOperation();
    void cancelOperation();

    zip* m_zip = nullptr;
    QString m_tempDirectory;
    QString m_baseDirectory;
    QString m_fileName;
    QStringList m_header;
    QStringList m_files;
    bool m_headerRead = false;

    QString m_currentItem;
    int m_currentIndex = -1;
    int m_itemsAtStart = 0;
    int m_itemsDone = 0;
    QStringList m_packNames;
    int m_lastItemPercent = -1;
    int m_lastOverallPercent = 0;
    bool m_running = false;
    bool m_taggedOnly = false;
    bool m_cancel = false;
    QVector<bool> m_tags;
    std::exception_ptr m_callbackFailure;
};

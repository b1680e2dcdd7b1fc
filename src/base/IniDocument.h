#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// One INI file held in memory. Section and key names match without regard to ASCII case,
// values exactly. Saving keeps every section, key and comment that was loaded, in its order;
// set keys replace their old value in place or are appended to their section.
class IniDocument {
public:
    IniDocument();
    ~IniDocument();
    IniDocument(const IniDocument &) = delete;
    IniDocument &operator=(const IniDocument &) = delete;

    // Reads the file; a missing file gives an empty document. False, with the reason, when the
    // path exists but cannot be read (a directory, no permission).
    bool load(const QString &path, QString *error = nullptr);
    void parse(const QByteArray &bytes);

    std::optional<QString> value(const QString &section, const QString &key) const;
    // The keys of a section, in the order of the file; empty for a missing section.
    QStringList keys(const QString &section) const;

    // A line the parser passed over: none of a blank or comment line, a [section] line or a
    // key=value line, or a key before the first section. Files written by hand that must be exact
    // (a skin) refuse it; prize.ini is read as it can be.
    struct StrayLine {
        enum class Kind { UnclosedSection, NotKeyValue, KeyBeforeSection };
        int number = 0; // from 1
        Kind kind = Kind::NotKeyValue;
    };
    std::optional<StrayLine> firstStrayLine() const { return m_strayLine; }
    // Line breaks in the value become blanks: a value is one line of the file.
    void setValue(const QString &section, const QString &key, const QString &value);

    // UTF-8 text without a byte order mark, `key=value` lines.
    QByteArray toBytes() const;
    // Replaces the file in one step, so that a failure leaves the old file as it was.
    bool save(const QString &path, QString *error = nullptr) const;

private:
    struct Parser;
    std::unique_ptr<Parser> m_parser;
    // Comment lines after the last entry, which the parser would otherwise drop.
    QByteArray m_trailer;
    std::optional<StrayLine> m_strayLine;
};

// What a save gives back: success, or the operator-facing reason it failed
// (the file's full path and the system's words). A plain value, so whoever
// asked for the save gets it back: the window that shows the error box, or
// later a client that sent the command.
#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace config {

class SaveResult {
public:
    static SaveResult saved() { return SaveResult(); }
    static SaveResult failed(QString reason) { return SaveResult(std::move(reason)); }
    // From a flush's answer: no message means the file was written.
    static SaveResult of(std::optional<QString> error) {
        return error ? failed(std::move(*error)) : saved();
    }

    bool ok() const { return m_ok; }
    // Empty when the save worked.
    const QString& reason() const { return m_reason; }

    friend bool operator==(const SaveResult&, const SaveResult&) = default;

private:
    SaveResult() = default;
    explicit SaveResult(QString reason) : m_ok(false), m_reason(std::move(reason)) {}

    bool m_ok = true;
    QString m_reason;
};

}  // namespace config

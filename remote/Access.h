// Who may score: the PIN, the paired devices (by their token's SHA-256,
// never the token itself) and the cap on guessing the PIN. Shared by the
// board's thread (which changes PIN and devices) and the network thread
// (which checks them), so every member locks.
#pragma once

#include <QString>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace remote {

struct Device {
    QString name;
    QString tokenHash;  // hex SHA-256 of the token
    // Memory only: a request never causes a save.
    std::optional<std::chrono::system_clock::time_point> lastSeen;
};

// A random token of 256 bits, as 64 hex digits.
std::string newToken();
// Six random digits.
QString newPin();
QString hashToken(std::string_view token);

class Access {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int WrongPerAddress = 5;
    static constexpr int WrongOverall = 20;
    static constexpr std::chrono::seconds Window{60};

    enum class PinCheck { Right, Wrong, Throttled };
    // A try at the PIN from `address`. Wrong tries count against the address
    // and against everyone; past either cap every try is Throttled for a
    // minute, the right PIN too.
    PinCheck tryPin(const std::string& address, std::string_view pin, Clock::time_point now);

    // The device `token` belongs to, its last-seen updated; nothing when
    // unknown.
    bool knows(std::string_view token);

    void setPin(const QString& pin);
    QString pin() const;
    void setDevices(std::vector<Device> devices);
    void addDevice(Device device);
    std::vector<Device> devices() const;

private:
    void forgetOld(Clock::time_point now);

    mutable std::mutex m_mutex;
    QString m_pin;
    std::vector<Device> m_devices;
    std::map<std::string, std::deque<Clock::time_point>> m_wrongByAddress;
    std::map<std::string, Clock::time_point> m_addressLockedUntil;
    std::deque<Clock::time_point> m_wrong;
    std::optional<Clock::time_point> m_lockedUntil;
};

}  // namespace remote

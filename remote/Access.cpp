/*
 * Makes PINs and tokens and decides whether a try at either is accepted. tryPin keeps the times of
 * wrong tries, per address and overall, and turns too many into locks; forgetOld drops both again
 * as they run out. knows hashes a token and looks for that hash among the devices put in by
 * setDevices and addDevice. One mutex guards the PIN, the devices and the counters.
 */
#include "remote/Access.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>

namespace remote {

std::string newToken() {
    std::array<quint32, 8> words;
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof words)
        .toHex()
        .toStdString();
}

QString newPin() {
    // bounded() stops short of its argument, so the number is 0 to 999999; the padding turns 42
    // into 000042.
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10,
                                    QLatin1Char('0'));
}

QString hashToken(std::string_view token) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(token.data(), qsizetype(token.size())),
                                 QCryptographicHash::Sha256)
            .toHex());
}

// Takes no lock itself: tryPin calls it with m_mutex held, and one thread cannot lock that mutex
// twice. Times are appended as tries come, so the oldest is at the front.
void Access::forgetOld(Clock::time_point now) {
    const auto old = now - Window;
    while (!m_wrong.empty() && m_wrong.front() <= old)
        m_wrong.pop_front();
    for (auto it = m_wrongByAddress.begin(); it != m_wrongByAddress.end();) {
        while (!it->second.empty() && it->second.front() <= old)
            it->second.pop_front();
        it = it->second.empty() ? m_wrongByAddress.erase(it) : std::next(it);
    }
    for (auto it = m_addressLockedUntil.begin(); it != m_addressLockedUntil.end();)
        it = it->second <= now ? m_addressLockedUntil.erase(it) : std::next(it);
    if (m_lockedUntil && *m_lockedUntil <= now)
        m_lockedUntil.reset();
}

Access::PinCheck Access::tryPin(const std::string& address, std::string_view pin,
                                Clock::time_point now) {
    std::lock_guard lock(m_mutex);
    forgetOld(now);
    // A throttled try is not counted, so trying on does not prolong the lock.
    if (m_lockedUntil || m_addressLockedUntil.contains(address))
        return PinCheck::Throttled;
    // Compared in full whatever the first difference, so the time taken
    // says nothing about the digits.
    const QByteArray right = m_pin.toLatin1();
    // While no PIN is set nothing matches, not even an empty try.
    bool same = !right.isEmpty() && qsizetype(pin.size()) == right.size();
    for (qsizetype i = 0; same && i < right.size(); ++i)
        same = same && pin[std::size_t(i)] == right[i];
    if (same)
        return PinCheck::Right;
    auto& mine = m_wrongByAddress[address];
    mine.push_back(now);
    m_wrong.push_back(now);
    // The fifth wrong try still answers Wrong and locks what follows. If it came at second 30 the
    // lock ends at 90, when forgetOld also drops every try up to second 30, so the address starts
    // again from none.
    if (int(mine.size()) >= WrongPerAddress)
        m_addressLockedUntil[address] = now + Window;
    if (int(m_wrong.size()) >= WrongOverall)
        m_lockedUntil = now + Window;
    return PinCheck::Wrong;
}

bool Access::knows(std::string_view token) {
    if (token.empty())
        return false;
    const QString hash = hashToken(token);
    std::lock_guard lock(m_mutex);
    for (Device& device : m_devices) {
        if (device.tokenHash == hash) {
            device.lastSeen = std::chrono::system_clock::now();
            return true;
        }
    }
    return false;
}

void Access::setPin(const QString& pin) {
    std::lock_guard lock(m_mutex);
    m_pin = pin;
}

QString Access::pin() const {
    std::lock_guard lock(m_mutex);
    return m_pin;
}

void Access::setDevices(std::vector<Device> devices) {
    std::lock_guard lock(m_mutex);
    m_devices = std::move(devices);
}

void Access::addDevice(Device device) {
    std::lock_guard lock(m_mutex);
    m_devices.push_back(std::move(device));
}

std::vector<Device> Access::devices() const {
    std::lock_guard lock(m_mutex);
    return m_devices;
}

}  // namespace remote

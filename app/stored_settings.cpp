/*
 * Reads and writes the Config section of options.ini in the program's directory, converting keys
 * and values between QString and ANSI. ReadStoredSetting asks for an empty default, so a missing
 * key reads as an empty string. The Save functions write one key per value.
 */
#include "app/stored_settings.h"

#include "platform/exedir.h"
#include "platform/ini.h"
#include "platform/qt/ansi.h"

namespace {

const std::string kSection = "Config";

void Write(const char* key, const QString& value) {
  platform::WriteProfileString(platform::Ansi(StoredSettingsPath()), kSection, key,
                               platform::Ansi(value));
}

}  // namespace

QString StoredSettingsPath() {
  // Joined without a separator, so the directory text must already end in one.
  return platform::FromAnsi(platform::ExecutableDirectory() + "options.ini");
}

QString ReadStoredSetting(const QString& key) {
  return platform::FromAnsi(platform::ReadProfileString(platform::Ansi(StoredSettingsPath()),
                                                        kSection, platform::Ansi(key), ""));
}

void SaveNetworkSettings(const QString& address, const QString& port) {
  Write("locatIP", address);
  Write("Port", port);
}

void SaveSerialSettings(const QString& deviceId, const QString& comPort, const QString& baudRate) {
  Write("DeviceID", deviceId);
  Write("COMPort", comPort);
  Write("Baudrate", baudRate);
}

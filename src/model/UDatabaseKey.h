#pragma once
// The key an encrypted database file is opened with.

#include <string>
#include <utility>

namespace fp {

// What an encrypted file is opened with. SQLCipher turns a passphrase into the page key by a
// deliberately slow derivation (tens of milliseconds) salted by the first bytes of the file. The
// program's own databases are written with a salt of their own and the key already derived from
// their passphrase with it, so they open without the derivation, and still with the passphrase
// alone (it derives the same key from the salt in the file). A file written with another salt
// (an older build's, a download) opens by the passphrase.
struct TDatabaseKey {
  TDatabaseKey() = default;
  TDatabaseKey(std::string APassphrase) : Passphrase(std::move(APassphrase)) {}
  TDatabaseKey(const char* APassphrase) : Passphrase(APassphrase) {}
  TDatabaseKey(std::string APassphrase, std::string ADerivedKey, std::string ASalt)
      : Passphrase(std::move(APassphrase)), DerivedKey(std::move(ADerivedKey)), Salt(std::move(ASalt)) {}

  std::string Passphrase;
  // 64 hexadecimal digits (256 bits): the key derived from Passphrase with Salt; empty for a
  // passphrase alone.
  std::string DerivedKey;
  // 32 hexadecimal digits (128 bits): the salt a new file is written with.
  std::string Salt;
};

} // namespace fp

/*
 * Passes the shell's settings on to the process-wide session. The class holds no state, so all its
 * instances see the same values, and each call looks the session up afresh.
 */
#include "app/UShellSession.h"

#include "model/COperatingConditions.h"
#include "session/CSessionHandler.h"

namespace fp {

std::string TShellSession::DefaultStyle() const { return Session::get().DefaultStyle(); }
void TShellSession::SetDefaultStyle(const std::string& Value) { Session::get().SetDefaultStyle(Value); }
bool TShellSession::StyleChanged() const { return Session::get().StyleChanged(); }
void TShellSession::SetStyleChanged(bool Value) { Session::get().SetStyleChanged(Value); }
std::string TShellSession::CurrentFileDir() const { return Session::get().CurrentFileDir(); }
void TShellSession::SetCurrentFileDir(const std::string& FileName) { Session::get().SetCurrentFileDir(FileName); }
std::string TShellSession::ReopenFile() const { return Session::get().ReopenFile(); }
// The fp:: qualifier selects the free function; without it the name would find this member, which
// would call itself without end.
bool TShellSession::SettingsFolderWritable() const { return fp::SettingsFolderWritable(); }
std::string TShellSession::DefaultUserName() const { return Session::get().DefaultUserName(); }
void TShellSession::SetDefaultUserName(const std::string& Value) { Session::get().SetDefaultUserName(Value); }

std::string TShellSession::WindowPlacement(const std::string& Window) const { return Session::get().WindowPlacement(Window); }
void TShellSession::SetWindowPlacement(const std::string& Window, const std::string& Placement) {
  Session::get().SetWindowPlacement(Window, Placement);
}

// With no latest conditions in the session the call does nothing. Otherwise the existing object is
// assigned to, not replaced, so pointers to it stay valid.
void TShellSession::SetLatestOpCond(const TOperatingConditions& Conditions) {
  if (TOperatingConditions* latest = Session::get().LatestOpCond())
    latest->Assign(Conditions);
}

} // namespace fp

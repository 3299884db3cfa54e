/*
 * Supplies the web addresses set at build time and runs the change of user and language through
 * hooks. The old language and user name are read before the dialog, compared with the new ones
 * after it, and a wanted restart then goes through saving, the save prompt, starting the new
 * instance and ending this one. An unset hook is skipped, except that without ShowDialog the
 * command counts as cancelled and without StartProgram the restart counts as failed.
 */
#include "app/UMenuCommands.h"

#include "model/UUserInteraction.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"

#ifndef FP_VIDEO_GUIDE_URL
// A build that sets one of these macros must define it as a quoted string literal, since it
// initialises a std::string.
#define FP_VIDEO_GUIDE_URL ""
#endif
#ifndef FP_VIDEO_PROMO_URL
#define FP_VIDEO_PROMO_URL ""
#endif
#ifndef FP_VIDEO_PROMO_OTHER_URL
#define FP_VIDEO_PROMO_OTHER_URL ""
#endif
#ifndef FP_VIDEO2_GUIDE_URL
#define FP_VIDEO2_GUIDE_URL ""
#endif
#ifndef FP_VIDEO2_PROMO_URL
#define FP_VIDEO2_PROMO_URL ""
#endif
#ifndef FP_VIDEO2_PROMO_OTHER_URL
#define FP_VIDEO2_PROMO_OTHER_URL ""
#endif
#ifndef FP_SURVEY_URL
#define FP_SURVEY_URL ""
#endif

namespace fp {

TWebAddresses BuildWebAddresses() {
  // Filled by position: the order must match the members of TWebAddresses, as swapped strings
  // would still compile.
  return {FP_VIDEO_GUIDE_URL,  FP_VIDEO_PROMO_URL,  FP_VIDEO_PROMO_OTHER_URL, FP_VIDEO2_GUIDE_URL,
          FP_VIDEO2_PROMO_URL, FP_VIDEO2_PROMO_OTHER_URL, FP_SURVEY_URL};
}

TLanguageChangeOutcome ChangeUserAndLanguage(const TLanguageChangeHooks& Hooks) {
  const std::string oldLanguage = Hooks.SelectedLanguage ? Hooks.SelectedLanguage() : std::string();
  const std::string oldUser = Hooks.DefaultUserName ? Hooks.DefaultUserName() : std::string();
  if (!Hooks.ShowDialog || !Hooks.ShowDialog())
    return TLanguageChangeOutcome::lcCancelled;
  const std::string newLanguage = Hooks.SelectedLanguage ? Hooks.SelectedLanguage() : std::string();
  bool restart = false;
  if (newLanguage != oldLanguage)
    restart = UserInteraction().Ask(TMessageKind::mkConfirmation, fp::tr("Confirm"),
                                    fp::tr("Changing the language requires restart. Restart now?"), false);
  // The answer about the restart is only acted on further down, so the buttons and the author are
  // updated after No as well.
  if (Hooks.LayoutLineButtons)
    Hooks.LayoutLineButtons();
  if (Hooks.ProjectAuthor && Hooks.SetProjectAuthor && SameText(Hooks.ProjectAuthor(), oldUser))
    Hooks.SetProjectAuthor(Hooks.DefaultUserName ? Hooks.DefaultUserName() : std::string());
  if (!restart)
    return TLanguageChangeOutcome::lcApplied;
  // The language is kept from here on, whatever the save prompt answers: it takes effect at the
  // next start at the latest.
  if (Hooks.SaveSessionFile)
    Hooks.SaveSessionFile();
  if (Hooks.CanClose && !Hooks.CanClose())
    return TLanguageChangeOutcome::lcRestartCancelled;
  // The new instance is started before this one ends, so a failed start leaves the user with a
  // running program.
  if (!Hooks.StartProgram || !Hooks.StartProgram({WaitArgument})) {
    UserInteraction().Notify(TMessageKind::mkError, fp::tr("Error"),
                             fp::tr("Frostplanner2 could not be started again. Please start it yourself to use the "
                                    "new language."));
    return TLanguageChangeOutcome::lcRestartFailed;
  }
  if (Hooks.Terminate)
    Hooks.Terminate();
  return TLanguageChangeOutcome::lcRestarted;
}

} // namespace fp

/*
 * Gathers the FTP client's failure messages from the string tables into one struct, looked up anew
 * at each call.
 */
#include "core/publish/FtpTexts.h"

#include "core/localization/Trans.h"

TFtpTexts FtpClientTexts() {
  TFtpTexts texts;
  texts.ListingTooLarge = LocalText(TMsg::FtpListingTooLarge);
  texts.PwdRefused = LocalText(TMsg::FtpPwdRefused);
  texts.RenameRefused = LocalText(TMsg::FtpRenameRefused);
  texts.RenameRefusedOldDeleted = LocalText(TMsg::FtpRenameRefusedOldDeleted);
  texts.FileUnreadable = LocalText(TMsg::FtpFileUnreadable);
  return texts;
}

#import "NewSettingViewController.h"

BOOL SimSettingsPageRebuildsRows(void)
{
  return YES;
}

#import "ContactSettingViewController.h"

BOOL SimContactPageRebuildsRows(void)
{
  return YES;
}

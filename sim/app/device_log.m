#import "device_log.h"
#include "sim_device.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

const char *const DeviceLogPath = "/var/mobile/Library/Logs/syslog";

static char logFile[4096];
static long launchOffset = -1;

static void AppendToDeviceLog(NSString *message)
{
  /* Lossy, so a line holding half a surrogate pair is still written (UTF8String gives NULL). */
  NSData *bytes = [message dataUsingEncoding:NSUTF8StringEncoding allowLossyConversion:YES];
  FILE *out = logFile[0] != '\0' ? fopen(logFile, "a") : NULL;
  if (out == NULL) {
    /* A log that cannot be written must not lose the line. */
    fwrite([bytes bytes], 1, [bytes length], stderr);
    return;
  }
  fwrite([bytes bytes], 1, [bytes length], out);
  fclose(out);
}

void CaptureDeviceLog(void)
{
  char folder[4096];
  if (sim_device_map_path(DeviceLogPath, logFile, sizeof logFile) != 0) {
    logFile[0] = '\0';
    return;
  }
  snprintf(folder, sizeof folder, "%s", logFile);
  char *slash = strrchr(folder, '/');
  if (slash != NULL) {
    *slash = '\0';
    [[NSFileManager defaultManager] createDirectoryAtPath:[NSString stringWithUTF8String:folder]
                              withIntermediateDirectories:YES
                                               attributes:nil
                                                    error:NULL];
  }
  struct stat info;
  launchOffset = stat(logFile, &info) == 0 ? (long)info.st_size : 0;
  _NSLog_printf_handler = AppendToDeviceLog;
}

/* "2027-01-03 11:02:50.776 WeChat[27964:27964] Velmute: ..." without what comes before the
 * message. */
static NSString *MessageOf(NSString *line)
{
  NSRange end = [line rangeOfString:@"] "];
  return end.location != NSNotFound && [line rangeOfString:@"["].location < end.location
             ? [line substringFromIndex:NSMaxRange(end)]
             : line;
}

static NSArray *LinesOf(NSString *file, long from, BOOL messagesOnly)
{
  NSData *data = [NSData dataWithContentsOfFile:file];
  if (data == nil || (long)[data length] <= from) {
    return [NSArray array];
  }
  NSData *part = [data subdataWithRange:NSMakeRange((NSUInteger)from, [data length] - (NSUInteger)from)];
  NSString *text = [[[NSString alloc] initWithData:part encoding:NSUTF8StringEncoding] autorelease];
  NSMutableArray *lines = [NSMutableArray array];
  for (NSString *line in [text componentsSeparatedByString:@"\n"]) {
    if ([line length] > 0) {
      [lines addObject:messagesOnly ? MessageOf(line) : line];
    }
  }
  return lines;
}

NSArray *DeviceLogLines(BOOL sinceLaunch)
{
  if (logFile[0] == '\0') {
    return [NSArray array];
  }
  return LinesOf([NSString stringWithUTF8String:logFile], sinceLaunch && launchOffset > 0 ? launchOffset : 0,
                 sinceLaunch);
}

NSString *DescribeDeviceLogAt(const char *root)
{
  NSString *file = [NSString stringWithFormat:@"%s%s", root, DeviceLogPath];
  NSArray *lines = LinesOf(file, 0, NO);
  if ([lines count] == 0) {
    return [NSString stringWithFormat:@"The device's log (%s) is empty.", DeviceLogPath];
  }
  return [lines componentsJoinedByString:@"\n"];
}

BOOL ClearDeviceLog(void)
{
  if (logFile[0] == '\0' || (unlink(logFile) != 0 && errno != ENOENT)) {
    return logFile[0] == '\0';
  }
  launchOffset = 0;
  return YES;
}

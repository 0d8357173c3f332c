/* The simulated device's log: what the app and everything loaded into it write through
 * Foundation's logging (NSLog), as a phone's system log holds it. It is a file in the device
 * root, kept across launches and cleared by reset; a command's own output never carries it. */
#ifndef SIM_APP_DEVICE_LOG_H
#define SIM_APP_DEVICE_LOG_H

#import <Foundation/Foundation.h>

/* The log's device path. */
extern const char *const DeviceLogPath;

/* From now on this process logs into the device's log, not onto its standard error. Call
 * once the device has booted; remembers where this launch's lines start. */
void CaptureDeviceLog(void);

/* The log's lines, as written (time, process, message); `sinceLaunch` keeps only this
 * launch's, each as its message alone. Empty when nothing was logged. */
NSArray *DeviceLogLines(BOOL sinceLaunch);

/* The log of the device at `root` (which need not be booted), as `WeChat log` prints it. */
NSString *DescribeDeviceLogAt(const char *root);

/* Forgets what the log holds. NO when it could not be removed. */
BOOL ClearDeviceLog(void);

#endif

/* The device keeps its user defaults as binary property lists, as a phone does. GNUstep
 * writes them as XML, whose writer escapes a character beyond the Basic Multilingual Plane
 * as two \U escapes (🧧 as \UD83E\UDDE7) that its reader takes back as the text "\UDDE7":
 * an emoji keyword or user name would change at the next launch. A binary property list
 * holds each string's UTF-16 units as they are, and GNUstep reads either kind.
 *
 * Only the defaults' own writes change: while a persistent domain is written out, the XML
 * it asks for is made binary; every other property list is left as the caller asked. */
#import <Foundation/Foundation.h>
#include <stdio.h>

typedef BOOL (*SimDomainSynchronize)(id, SEL);
typedef NSData *(*SimPropertyListData)(id, SEL, id, NSPropertyListFormat, NSString **);
/* A function pointer of no type, which any other converts to and from. */
typedef void (*SimFunction)(void);

static SimDomainSynchronize originalDomainSynchronize;
static SimPropertyListData originalPropertyListData;
/* How deep this thread is in writing a domain out. */
static __thread int writingDefaults;

static BOOL SimWriteDomain(id self, SEL _cmd)
{
  BOOL written = NO;
  writingDefaults++;
  @try {
    written = originalDomainSynchronize(self, _cmd);
  } @finally {
    writingDefaults--;
  }
  return written;
}

static NSData *SimPropertyListDataAsStored(id self, SEL _cmd, id plist, NSPropertyListFormat format, NSString **error)
{
  if (writingDefaults > 0 && format == NSPropertyListXMLFormat_v1_0) {
    format = NSPropertyListBinaryFormat_v1_0;
  }
  return originalPropertyListData(self, _cmd, plist, format, error);
}

@interface NSUserDefaults (SimBinaryDefaults)
@end

@implementation NSUserDefaults (SimBinaryDefaults)

+ (void)load
{
  /* GNUstep's own class for a persistent domain, which writes the domain's file. */
  Class domain = objc_getClass("GSPersistentDomain");
  Method synchronize = domain != Nil ? class_getInstanceMethod(domain, @selector(synchronize)) : NULL;
  Class serialization = objc_getClass("NSPropertyListSerialization");
  Method data = serialization != Nil
                    ? class_getClassMethod(serialization, @selector(dataFromPropertyList:format:errorDescription:))
                    : NULL;
  if (synchronize == NULL || data == NULL) {
    fprintf(stderr, "simulated device: this GNUstep writes its defaults another way; they are kept as XML\n");
    return;
  }
  originalPropertyListData = (SimPropertyListData)(SimFunction)method_setImplementation(
      data, (IMP)(SimFunction)SimPropertyListDataAsStored);
  originalDomainSynchronize =
      (SimDomainSynchronize)(SimFunction)method_setImplementation(synchronize, (IMP)(SimFunction)SimWriteDomain);
}

@end

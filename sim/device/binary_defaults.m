/* The device keeps its user defaults as binary property lists, as a phone does. GNUstep
 * writes them as XML, whose writer escapes a character beyond the Basic Multilingual Plane
 * as two \U escapes (🧧 as \UD83E\UDDE7) that its reader takes back as the text "\UDDE7":
 * an emoji keyword or user name would change at the next launch. A binary property list
 * holds each string's UTF-16 units as they are, and GNUstep reads either kind.
 *
 * Only the defaults' own writes change: while a persistent domain is written out, the XML
 * it asks for is made binary; every other property list is left as the caller asked.
 *
 * One kind of string cannot be kept: GNUstep's binary reader refuses a string with half a
 * surrogate pair, and with it the whole domain (its XML reader drops the half, which can
 * make the text another, real name). Such a half is stored as U+FFFD, and the device says
 * so on stderr; everything else in the domain is kept as stored. */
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

/* Whether `data` reads back as `plist`, whole. */
static BOOL SimReadsBackAs(NSData *data, id plist)
{
  @try {
    id back = [NSPropertyListSerialization propertyListFromData:data
                                               mutabilityOption:NSPropertyListImmutable
                                                         format:NULL
                                               errorDescription:NULL];
    return back != nil && [back isEqual:plist];
  } @catch (NSException *e) {
    return NO;
  }
}

/* The string with each half of a surrogate pair as U+FFFD; the string itself if it has none. */
static NSString *SimWholePairs(NSString *string)
{
  NSUInteger length = [string length];
  NSMutableData *buffer = [NSMutableData dataWithLength:length * sizeof(unichar)];
  unichar *units = [buffer mutableBytes];
  BOOL changed = NO;
  NSUInteger i;
  [string getCharacters:units range:NSMakeRange(0, length)];
  for (i = 0; i < length; i++) {
    BOOL high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    BOOL low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
    if (high && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      i++;
    } else if (high || low) {
      units[i] = 0xFFFD;
      changed = YES;
    }
  }
  return changed ? [NSString stringWithCharacters:units length:length] : string;
}

/* A copy of the property list with every string's halves of pairs as U+FFFD. */
static id SimReadableCopy(id plist)
{
  if ([plist isKindOfClass:[NSString class]]) {
    return SimWholePairs(plist);
  }
  if ([plist isKindOfClass:[NSArray class]]) {
    NSMutableArray *copy = [NSMutableArray arrayWithCapacity:[plist count]];
    for (id element in plist) {
      [copy addObject:SimReadableCopy(element)];
    }
    return copy;
  }
  if ([plist isKindOfClass:[NSDictionary class]]) {
    NSMutableDictionary *copy = [NSMutableDictionary dictionaryWithCapacity:[plist count]];
    for (id key in plist) {
      [copy setObject:SimReadableCopy([plist objectForKey:key]) forKey:SimReadableCopy(key)];
    }
    return copy;
  }
  return plist;
}

static NSData *SimPropertyListDataAsStored(id self, SEL _cmd, id plist, NSPropertyListFormat format, NSString **error)
{
  if (writingDefaults > 0 && format == NSPropertyListXMLFormat_v1_0) {
    NSData *binary = originalPropertyListData(self, _cmd, plist, NSPropertyListBinaryFormat_v1_0, error);
    if (binary != nil && SimReadsBackAs(binary, plist)) {
      return binary;
    }
    id readable = SimReadableCopy(plist);
    binary = originalPropertyListData(self, _cmd, readable, NSPropertyListBinaryFormat_v1_0, error);
    if (binary != nil && SimReadsBackAs(binary, readable)) {
      fprintf(stderr, "simulated device: a user default holding half a surrogate pair is stored with U+FFFD "
                      "in its place (GNUstep cannot read the half back)\n");
      return binary;
    }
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

/* A scenario file's JSON, read strictly with jansson: one document and nothing after it, no
 * trailing commas, no key twice in an object, no deeper than a scenario ever nests. The
 * document is kept, so a place in it can be named by line and column and a part of it shown
 * again as it was written. */
#ifndef SIM_APP_SCENARIO_JSON_H
#define SIM_APP_SCENARIO_JSON_H

#import <Foundation/Foundation.h>

/* A path into the document: NSString keys and NSNumber indexes, outermost first. */
@interface ScenarioDocument : NSObject {
  NSData *_bytes;
  void *_root; /* json_t */
  id _value;
}
/* The document in `data`, or nil with *error saying where ("line 1, column 37: ...") and
 * what is wrong. */
+ (ScenarioDocument *)documentWithData:(NSData *)data error:(NSString **)error;
/* The document as Foundation objects: NSDictionary, NSArray, NSString, NSNumber (a boolean
 * is one IsJSONBool accepts), NSNull. */
- (id)value;
/* "line L, column C" of the value at `path` (of its key, inside an object); nil when the
 * document has nothing there. */
- (NSString *)positionOf:(NSArray *)path;
/* The keys of the object at `path`, in the order written; nil when that is no object. */
- (NSArray *)keysOf:(NSArray *)path;
/* The value at `path` on one line, in UTF-8, keys in the order written; nil for none. */
- (NSString *)textOf:(NSArray *)path;
@end

/* YES for a JSON true or false (not 0 or 1). */
BOOL IsJSONBool(id value);

#endif

/* Readable rendering of the host's notice markup, for the sim's chat dumps. */
#import "CMessageMgr.h"

NSString *SimDecodeEntities(NSString *text)
{
  if ([text rangeOfString:@"&"].location == NSNotFound) {
    return text;
  }
  static const char *const names[][2] = {
    {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"},
  };
  NSMutableString *out = [NSMutableString string];
  NSUInteger len = [text length];
  NSUInteger i = 0;
  while (i < len) {
    unichar c = [text characterAtIndex:i];
    BOOL matched = NO;
    if (c == '&') {
      size_t k;
      for (k = 0; k < sizeof names / sizeof names[0]; k++) {
        NSString *entity = [NSString stringWithUTF8String:names[k][0]];
        NSUInteger n = [entity length];
        if (i + n <= len && [[text substringWithRange:NSMakeRange(i, n)] isEqualToString:entity]) {
          [out appendString:[NSString stringWithUTF8String:names[k][1]]];
          i += n;
          matched = YES;
          break;
        }
      }
    }
    if (!matched) {
      [out appendString:[text substringWithRange:NSMakeRange(i, 1)]];
      i++;
    }
  }
  return out;
}

/* Parses `name="value"` pairs (double or single quotes) of an opening tag's body.
 * Returns nil when the body is not well formed. */
static NSDictionary *SimParseAttributes(NSString *body)
{
  NSMutableDictionary *attrs = [NSMutableDictionary dictionary];
  NSScanner *scanner = [NSScanner scannerWithString:body];
  [scanner setCharactersToBeSkipped:nil];
  NSCharacterSet *space = [NSCharacterSet whitespaceAndNewlineCharacterSet];
  NSCharacterSet *nameEnd = [NSCharacterSet characterSetWithCharactersInString:@"= \t\r\n"];
  for (;;) {
    [scanner scanCharactersFromSet:space intoString:NULL];
    if ([scanner isAtEnd]) {
      return attrs;
    }
    NSString *name = nil;
    if (![scanner scanUpToCharactersFromSet:nameEnd intoString:&name]) {
      return nil;
    }
    [scanner scanCharactersFromSet:space intoString:NULL];
    if (![scanner scanString:@"=" intoString:NULL]) {
      return nil;
    }
    [scanner scanCharactersFromSet:space intoString:NULL];
    if ([scanner isAtEnd]) {
      return nil;
    }
    unichar quote = [body characterAtIndex:[scanner scanLocation]];
    if (quote != '"' && quote != '\'') {
      return nil;
    }
    [scanner setScanLocation:[scanner scanLocation] + 1];
    NSString *quoteString = [NSString stringWithCharacters:&quote length:1];
    NSString *value = @"";
    [scanner scanUpToString:quoteString intoString:&value];
    if (![scanner scanString:quoteString intoString:NULL]) {
      return nil;
    }
    [attrs setObject:SimDecodeEntities(value) forKey:[name lowercaseString]];
  }
}

static NSString *SimColourName(NSString *colour)
{
  NSString *c = [colour uppercaseString];
  if ([c isEqualToString:@"#FF0000"] || [c isEqualToString:@"RED"]) {
    return @"red";
  }
  if ([c length] == 0) {
    return @"coloured";
  }
  return [NSString stringWithFormat:@"colour %@", colour];
}

/* Tries to read one element starting at `start` (a '<') as a run. On success returns it and
 * sets *end past the closing tag; on anything unexpected returns nil. */
static NSDictionary *SimElementRun(NSString *markup, NSUInteger start, NSUInteger *end)
{
  NSUInteger len = [markup length];
  NSRange close = [markup rangeOfString:@">" options:0 range:NSMakeRange(start, len - start)];
  if (close.location == NSNotFound) {
    return nil;
  }
  NSString *tag = [markup substringWithRange:NSMakeRange(start + 1, close.location - start - 1)];
  NSRange nameEnd = [tag rangeOfCharacterFromSet:[NSCharacterSet whitespaceAndNewlineCharacterSet]];
  NSString *name = nameEnd.location == NSNotFound ? tag : [tag substringToIndex:nameEnd.location];
  NSString *body = nameEnd.location == NSNotFound ? @"" : [tag substringFromIndex:nameEnd.location];
  BOOL isLink = [name isEqualToString:@"a"];
  BOOL isSpan = [name isEqualToString:@"_wc_custom_link_"];
  if (!isLink && !isSpan) {
    return nil;
  }
  NSDictionary *attrs = SimParseAttributes(body);
  if (attrs == nil) {
    return nil;
  }
  NSString *closing = [NSString stringWithFormat:@"</%@>", name];
  NSUInteger innerStart = NSMaxRange(close);
  NSRange closeTag = [markup rangeOfString:closing options:0
                                     range:NSMakeRange(innerStart, len - innerStart)];
  if (closeTag.location == NSNotFound) {
    return nil;
  }
  NSString *inner = [markup substringWithRange:NSMakeRange(innerStart, closeTag.location - innerStart)];
  if ([inner rangeOfString:@"<"].location != NSNotFound) {
    return nil; /* the host's notices never nest */
  }
  *end = NSMaxRange(closeTag);
  NSMutableDictionary *run = [NSMutableDictionary dictionaryWithObject:SimDecodeEntities(inner) forKey:@"text"];
  NSString *href = [attrs objectForKey:@"href"];
  if (isLink || [href length] > 0) {
    [run setObject:href != nil ? href : @"" forKey:@"link"];
  }
  if (isSpan) {
    [run setObject:[attrs objectForKey:@"color"] != nil ? [attrs objectForKey:@"color"] : @"" forKey:@"colour"];
  }
  return run;
}

NSArray *SimNoticeRuns(NSString *markup)
{
  NSMutableArray *runs = [NSMutableArray array];
  NSMutableString *plain = [NSMutableString string];
  NSUInteger len = [markup length];
  NSUInteger i = 0;
  while (i < len) {
    NSRange lt = [markup rangeOfString:@"<" options:0 range:NSMakeRange(i, len - i)];
    NSUInteger textEnd = lt.location == NSNotFound ? len : lt.location;
    if (textEnd > i) {
      [plain appendString:SimDecodeEntities([markup substringWithRange:NSMakeRange(i, textEnd - i)])];
    }
    if (lt.location == NSNotFound) {
      break;
    }
    NSUInteger end = 0;
    NSDictionary *element = SimElementRun(markup, lt.location, &end);
    if (element != nil) {
      if ([plain length] > 0) {
        [runs addObject:[NSDictionary dictionaryWithObject:[[plain copy] autorelease] forKey:@"text"]];
        [plain setString:@""];
      }
      [runs addObject:element];
      i = end;
    } else {
      /* Not markup we know: show the '<' as is and go on. */
      [plain appendString:@"<"];
      i = lt.location + 1;
    }
  }
  if ([plain length] > 0) {
    [runs addObject:[NSDictionary dictionaryWithObject:plain forKey:@"text"]];
  }
  return runs;
}

NSString *SimRenderNoticeMarkup(NSString *markup)
{
  if (![markup isKindOfClass:[NSString class]]) {
    return [markup description];
  }
  NSMutableString *out = [NSMutableString string];
  for (NSDictionary *run in SimNoticeRuns(markup)) {
    NSString *text = [run objectForKey:@"text"];
    NSString *link = [run objectForKey:@"link"];
    NSString *colour = [run objectForKey:@"colour"];
    if (colour != nil) {
      NSString *named = SimColourName(colour);
      [out appendString:[link length] > 0 ? [NSString stringWithFormat:@"%@ [%@, link %@]", text, named, link]
                                          : [NSString stringWithFormat:@"%@ [%@]", text, named]];
    } else if (link != nil) {
      [out appendString:[NSString stringWithFormat:@"%@ [link %@]", text, link]];
    } else {
      [out appendString:text];
    }
  }
  return out;
}

#import "SimScreen.h"

UIViewController *SimTopScreen(void)
{
  UIViewController *screen = [[[UIApplication sharedApplication] keyWindow] rootViewController];
  for (UIViewController *presented = [screen presentedViewController]; presented != nil;
       presented = [screen presentedViewController]) {
    screen = presented;
  }
  if ([screen isKindOfClass:[UINavigationController class]]) {
    UIViewController *top = [(UINavigationController *)screen topViewController];
    screen = top != nil ? top : screen;
  }
  return screen;
}

UITableView *SimShownTable(UIViewController *controller)
{
  if (![controller isViewLoaded]) {
    return nil;
  }
  NSMutableArray *queue = [NSMutableArray arrayWithObject:[controller view]];
  while ([queue count] > 0) {
    UIView *view = [queue objectAtIndex:0];
    if ([view isKindOfClass:[UITableView class]]) {
      return (UITableView *)view;
    }
    [queue addObjectsFromArray:[view subviews]];
    [queue removeObjectAtIndex:0];
  }
  return nil;
}

NSString *SimBackTitle(UIViewController *controller)
{
  UIBarButtonItem *left = [[controller navigationItem] leftBarButtonItem];
  if (left != nil) {
    return SimShownText([left title]);
  }
  NSArray *stack = [[controller navigationController] viewControllers];
  NSUInteger index = [stack indexOfObjectIdenticalTo:controller];
  if (index == NSNotFound || index == 0) {
    return nil;
  }
  NSString *previous = [[[stack objectAtIndex:index - 1] navigationItem] title];
  return [previous length] > 0 ? previous : @"返回";
}

NSString *SimShownText(id value)
{
  if (value == nil) {
    return @"";
  }
  return [value isKindOfClass:[NSString class]] ? value : [value description];
}

static NSDictionary *RowModel(id<SimShownRow> cell)
{
  NSMutableDictionary *row = [NSMutableDictionary dictionary];
  NSString *kind = [cell respondsToSelector:@selector(sim_kind)] ? [cell sim_kind] : @"value";
  [row setObject:SimShownText([cell respondsToSelector:@selector(sim_title)] ? [cell sim_title] : nil)
          forKey:@"title"];
  [row setObject:kind forKey:@"kind"];
  if ([kind isEqualToString:@"switch"]) {
    [row setObject:[NSNumber numberWithBool:[[cell sim_switch] isOn]] forKey:@"on"];
  }
  id right = [cell respondsToSelector:@selector(sim_rightValue)] ? [cell sim_rightValue] : nil;
  if (right != nil) {
    [row setObject:SimShownText(right) forKey:@"right"];
  }
  BOOL disclosure = [cell respondsToSelector:@selector(sim_disclosure)] && [cell sim_disclosure];
  [row setObject:[NSNumber numberWithBool:disclosure] forKey:@"disclosure"];
  if ([kind isEqualToString:@"check"]) {
    [row setObject:[NSNumber numberWithBool:[cell sim_checked]] forKey:@"checked"];
    NSString *user = [cell respondsToSelector:@selector(sim_userName)] ? [cell sim_userName] : nil;
    if (user != nil) {
      [row setObject:user forKey:@"user"];
    }
  }
  return row;
}

NSDictionary *SimScreenModel(UIViewController *controller)
{
  if ([controller isKindOfClass:[UIAlertController class]]) {
    return SimAlertScreenModel((UIAlertController *)controller);
  }
  NSMutableDictionary *model = [NSMutableDictionary dictionary];
  NSString *title = [[controller navigationItem] title];
  [model setObject:SimShownText(title != nil ? title : [controller title]) forKey:@"title"];
  NSString *back = SimBackTitle(controller);
  if (back != nil) {
    [model setObject:back forKey:@"back"];
  }
  UIBarButtonItem *right = [[controller navigationItem] rightBarButtonItem];
  if (right != nil) {
    [model setObject:SimShownText([right title]) forKey:@"right"];
  }
  NSMutableArray *sections = [NSMutableArray array];
  for (NSDictionary *shown in [SimShownTable(controller) sim_shownSections]) {
    id<SimShownRow> sectionObject = [shown objectForKey:@"section"];
    NSMutableDictionary *section = [NSMutableDictionary dictionary];
    id header = [sectionObject respondsToSelector:@selector(sim_header)] ? [sectionObject sim_header] : nil;
    id footer = [sectionObject respondsToSelector:@selector(sim_footer)] ? [sectionObject sim_footer] : nil;
    if (header != nil) {
      [section setObject:SimShownText(header) forKey:@"header"];
    }
    if (footer != nil) {
      [section setObject:SimShownText(footer) forKey:@"footer"];
    }
    NSMutableArray *rows = [NSMutableArray array];
    for (id<SimShownRow> cell in [shown objectForKey:@"cells"]) {
      [rows addObject:RowModel(cell)];
    }
    [section setObject:rows forKey:@"rows"];
    [sections addObject:section];
  }
  [model setObject:sections forKey:@"sections"];
  return model;
}

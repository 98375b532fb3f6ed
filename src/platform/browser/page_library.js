// The page's side of page.h: each call goes to the page's own object, Module.umovaPage
// (page/page.js), which the page hands to the program when it starts a run.
mergeInto(LibraryManager.library, {
  umova_page_screen: function (mode, columns, rows, adapterReportsRows, attribute) {
    var screen = Module['umovaPage']['screen']();
    HEAP32[mode >> 2] = screen['mode'];
    HEAP32[columns >> 2] = screen['columns'];
    HEAP32[rows >> 2] = screen['rows'];
    HEAP32[adapterReportsRows >> 2] = screen['adapterReportsRows'] ? 1 : 0;
    HEAP32[attribute >> 2] = screen['attribute'];
  },

  umova_page_show: function (bytes, count) {
    Module['umovaPage']['show'](HEAPU8.slice(bytes, bytes + count));
  },

  umova_page_resize: function (columns, rows) {
    Module['umovaPage']['resize'](columns, rows);
  },

  umova_page_output: function (fd, bytes, count) {
    Module['umovaPage']['output'](fd, HEAPU8.slice(bytes, bytes + count));
  },

  // The program sleeps until the page has a key for it. The run stays alive meanwhile, and an
  // end of the program in what follows the wake (its exit) ends the run as any exit does.
  umova_page_wait_for_keys__deps: ['$runtimeKeepalivePush', '$runtimeKeepalivePop',
                                   '$callUserCallback'],
  umova_page_wait_for_keys: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var page = Module['umovaPage'];
      if (page['keysWaiting']()) {
        wakeUp();
        return;
      }
      runtimeKeepalivePush();
      page['whenKeys'](function () {
        runtimeKeepalivePop();
        callUserCallback(wakeUp);
      });
    });
  },

  umova_page_take_key: function (key, keyCapacity, code, codeCapacity) {
    var event = Module['umovaPage']['takeKey']();
    if (!event) return -1;
    stringToUTF8(event['key'], key, keyCapacity);
    stringToUTF8(event['code'], code, codeCapacity);
    return event['modifiers'];
  },
});

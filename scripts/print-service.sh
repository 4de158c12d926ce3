# Sourced: the printer the tests print practice sheets to. CUPS (Debian's
# cupsd) runs as a service of the test run, with a PDF printer
# (printer-driver-cups-pdf) as its default, which Wine takes for Windows'
# default printer; what is printed lands as a PDF in the printing user's
# ~/PDF. A scheduler that was already running is used and left running.
SHEET_PRINTER="${SHEET_PRINTER:-MiharukaPDF}"
SHEET_PDF_DIR="${HOME:-/root}/PDF"

start_print_service() {
  PRINT_SERVICE_PID=""
  if ! LC_ALL=C lpstat -r >/dev/null 2>&1 || LC_ALL=C lpstat -r 2>&1 | grep -q "not running"; then
    mkdir -p /run/cups
    /usr/sbin/cupsd -f >/dev/null 2>&1 &
    PRINT_SERVICE_PID=$!
    local tries
    for tries in $(seq 100); do
      LC_ALL=C lpstat -r 2>/dev/null | grep -q "is running" && break
      sleep 0.1
    done
  fi
  if ! LC_ALL=C lpstat -p "$SHEET_PRINTER" >/dev/null 2>&1; then
    lpadmin -p "$SHEET_PRINTER" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd || return 1
  fi
  lpadmin -d "$SHEET_PRINTER" || return 1
  mkdir -p "$SHEET_PDF_DIR"
  LC_ALL=C lpstat -r 2>/dev/null | grep -q "is running"
}

stop_print_service() {
  [ -n "${PRINT_SERVICE_PID:-}" ] && kill "$PRINT_SERVICE_PID" 2>/dev/null && wait "$PRINT_SERVICE_PID" 2>/dev/null
  PRINT_SERVICE_PID=""
  return 0
}

#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop would: the launcher entry and the
# AppStream description validate, the manual pages render and describe every option, the programs answer
# --help and --version with no display, and the installed app starts from elsewhere on its own content.
# Then builds both Debian packages, unpacks them into a throw-away root, runs the programs from there and has
# lintian look at the packages.
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install_check: $*" >&2; exit 1; }
step() { echo "== $*"; }
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

step "install into a temporary prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }
for f in bin/plumvale bin/plumvale-server bin/plumvale-content \
         share/applications/org.plumvale.Plumvale.desktop share/metainfo/org.plumvale.Plumvale.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.plumvale.Plumvale.svg \
         share/icons/hicolor/256x256/apps/org.plumvale.Plumvale.png \
         share/plumvale/assets/Inkmoor/Palettes.json share/plumvale/catalogue/catalogue.json; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done

step "manual pages: installed, rendered by man, and naming every option the programs list"
for program in plumvale plumvale-server plumvale-content; do
  page=$prefix/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "no manual page for $program"
  rendered=$(MANWIDTH=100 man --warnings -l "$page" 2>"$work/man.err") || fail "man cannot show $program.1"
  [ -s "$work/man.err" ] && { cat "$work/man.err"; fail "man warns about $program.1"; }
  # Qt's own --help-all aside, every long option of --help is in the page.
  for option in $(nodisplay "$prefix/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$rendered" || fail "$program.1 does not describe $option"
  done
done

step "validate the launcher entry and the AppStream description"
desktop-file-validate "$prefix/share/applications/org.plumvale.Plumvale.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.plumvale.Plumvale.metainfo.xml"

step "--help and --version without a display, from another folder"
cd "$work"
version=$(nodisplay "$prefix/bin/plumvale" --version)
[[ $version == "Plumvale "* ]] || fail "plumvale --version said: $version"
nodisplay "$prefix/bin/plumvale" --help | grep -q -- "--screenshot" || fail "plumvale --help lacks its options"
nodisplay "$prefix/bin/plumvale-server" --help | grep -q -- "--port" || fail "plumvale-server --help lacks its options"

step "the installed app starts on its own content, keeping its data in the data folder"
before=$(find "$prefix" | sort)
QT_QPA_PLATFORM=offscreen "$prefix/bin/plumvale" --data-dir "$work/data" --screenshot "$work/menu.png" \
  >"$work/run.log" 2>&1 || { tail -20 "$work/run.log"; fail "the installed app did not start"; }
[ -s "$work/menu.png" ] || fail "no screenshot from the installed app"
grep -q "palette resource" "$work/run.log" && { grep "palette resource" "$work/run.log" | head -3; fail "palettes not found"; }
[ -d "$work/data/server" ] || fail "the embedded server's data is not in the data folder"
[ "$(find "$prefix" | sort)" = "$before" ] || fail "the app wrote into its installation"

step "build the Debian packages"
mkdir "$work/pack"
(cd "$work/pack" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pack" >"$work/cpack.log") ||
  { tail -30 "$work/cpack.log"; fail "cpack failed"; }
app_deb=$(ls "$work"/pack/plumvale_*.deb)
server_deb=$(ls "$work"/pack/plumvale-server_*.deb)
dpkg-deb -f "$app_deb" Depends | grep -q "plumvale-server" || fail "plumvale does not depend on plumvale-server"
dpkg-deb -f "$app_deb" Depends | grep -q "libqt6" || fail "no shared-library dependencies worked out for plumvale"
dpkg-deb -f "$server_deb" Depends | grep -q "libqt6" || fail "no shared-library dependencies for plumvale-server"

step "unpack both into a throw-away root and run them from there"
root=$work/root
dpkg -x "$server_deb" "$root"
dpkg -x "$app_deb" "$root"
nodisplay "$root/usr/bin/plumvale" --version | grep -q "^Plumvale " || fail "packaged plumvale --version"
nodisplay "$root/usr/bin/plumvale-server" --help | grep -q -- "--port" || fail "packaged plumvale-server --help"
[ -f "$root/usr/share/plumvale/catalogue/catalogue.json" ] || fail "the server package lacks the catalogue"
for page in plumvale plumvale-server plumvale-content; do
  [ -f "$root/usr/share/man/man1/$page.1.gz" ] || fail "the packages lack the manual page of $page"
done

step "lintian"
lintian --fail-on error "$app_deb" "$server_deb"
echo "install_check: all passed"

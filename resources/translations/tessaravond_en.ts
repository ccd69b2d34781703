<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
    <context>
        <name>ActionHandler</name>
        <message>
            <source>Die Änderung der Seitenzahl ist nur in %1er-Schritten möglich. Mit der Taste %2 + Mausklick können Sie mehrere Doppelseiten auswählen.</source>
            <translation>You can only change the amount of pages with %1 pages at a time. Multiple pages can be selected with %2 + click.</translation>
        </message>
        <message>
            <source>Edit</source>
            <translation>Edit</translation>
        </message>
        <message>
            <source>Go to Details</source>
            <translation>Go to Details</translation>
        </message>
        <message>
            <source>Auto Correct</source>
            <translation>Auto Correct</translation>
        </message>
        <message>
            <source>Undo</source>
            <translation>Undo</translation>
        </message>
        <message>
            <source>Redo</source>
            <translation>Redo</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>Cut</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Copy</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>Paste</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Delete Item under Cursor</source>
            <translation>Delete Item under Cursor</translation>
        </message>
        <message>
            <source>Select All</source>
            <translation>Select All</translation>
        </message>
        <message>
            <source>Add To Global Clipboard</source>
            <translation>Add To Global Clipboard</translation>
        </message>
        <message>
            <source>Copy Image style / effect</source>
            <translation>Copy Image style / effect</translation>
        </message>
        <message>
            <source>Copy Text style / format</source>
            <translation>Copy Text style / format</translation>
        </message>
        <message>
            <source>Paste Image content</source>
            <translation>Paste Image content</translation>
        </message>
        <message>
            <source>Paste Image style / effects</source>
            <translation>Paste Image style / effects</translation>
        </message>
        <message>
            <source>Paste Image effects</source>
            <translation>Paste Image effects</translation>
        </message>
        <message>
            <source>Paste Image style</source>
            <translation>Paste Image style</translation>
        </message>
        <message>
            <source>Apply to selection</source>
            <translation>Apply to selection</translation>
        </message>
        <message>
            <source>Apply to sheet</source>
            <translation>Apply to sheet</translation>
        </message>
        <message>
            <source>Apply to project</source>
            <translation>Apply to project</translation>
        </message>
        <message>
            <source>Paste Text style / format</source>
            <translation>Paste Text style / format</translation>
        </message>
        <message>
            <source>Paste Text format</source>
            <translation>Paste Text format</translation>
        </message>
        <message>
            <source>Paste Text style</source>
            <translation>Paste Text style</translation>
        </message>
        <message>
            <source>Change to effect mode</source>
            <translation>Change to effect mode</translation>
        </message>
        <message>
            <source>Show details</source>
            <translation>Show details</translation>
        </message>
        <message>
            <source>Fixation for Reference Line %1</source>
            <translation>Fixation for Reference Line %1</translation>
        </message>
        <message>
            <source>on</source>
            <translation>on</translation>
        </message>
        <message>
            <source>off</source>
            <translation>off</translation>
        </message>
        <message>
            <source>Edit Content</source>
            <translation>Edit Content</translation>
        </message>
        <message>
            <source>Adjust Content</source>
            <translation>Adjust Content</translation>
        </message>
        <message>
            <source>Edit Image Content</source>
            <translation>Edit Image Content</translation>
        </message>
        <message>
            <source>Fit Image to Frame</source>
            <translation>Fit Image to Frame</translation>
        </message>
        <message>
            <source>Fit Frame to Image</source>
            <translation>Fit Frame to Image</translation>
        </message>
        <message>
            <source>Flip Image Horizontally</source>
            <translation>Flip Image Horizontally</translation>
        </message>
        <message>
            <source>Flip Image Vertically</source>
            <translation>Flip Image Vertically</translation>
        </message>
        <message>
            <source>Image rotate 90</source>
            <translation>Image rotate 90</translation>
        </message>
        <message>
            <source>Clear content</source>
            <translation>Clear content</translation>
        </message>
        <message>
            <source>Delete this Background</source>
            <translation>Delete this Background</translation>
        </message>
        <message>
            <source>This Double page</source>
            <translation>This Double page</translation>
        </message>
        <message>
            <source>This Left page</source>
            <translation>This Left page</translation>
        </message>
        <message>
            <source>This Right page</source>
            <translation>This Right page</translation>
        </message>
        <message>
            <source>Define Background Effects</source>
            <translation>Define Background Effects</translation>
        </message>
        <message>
            <source>Define Background Effect</source>
            <translation>Define Background Effect</translation>
        </message>
        <message>
            <source>Apply Layout</source>
            <translation>Apply Layout</translation>
        </message>
        <message>
            <source>on all Double pages</source>
            <translation>on all Double pages</translation>
        </message>
        <message>
            <source>on all Left pages</source>
            <translation>on all Left pages</translation>
        </message>
        <message>
            <source>on all Right pages</source>
            <translation>on all Right pages</translation>
        </message>
        <message>
            <source>Arrange</source>
            <translation>Arrange</translation>
        </message>
        <message>
            <source>Bring to Front</source>
            <translation>Bring to Front</translation>
        </message>
        <message>
            <source>Send to Back</source>
            <translation>Send to Back</translation>
        </message>
        <message>
            <source>Bring Forward</source>
            <translation>Bring Forward</translation>
        </message>
        <message>
            <source>Send Backward</source>
            <translation>Send Backward</translation>
        </message>
        <message>
            <source>Group</source>
            <comment>in context of to group something</comment>
            <translation>Group</translation>
        </message>
        <message>
            <source>Ungroup</source>
            <comment>in context of to group something</comment>
            <translation>Ungroup</translation>
        </message>
        <message>
            <source>Add TextBox</source>
            <translation>Add TextBox</translation>
        </message>
        <message>
            <source>Add ImageBox</source>
            <translation>Add ImageBox</translation>
        </message>
        <message>
            <source>Add EmbossingBox</source>
            <translation>Add EmbossingBox</translation>
        </message>
        <message>
            <source>Add LineBox</source>
            <translation>Add LineBox</translation>
        </message>
        <message>
            <source>Add sheet</source>
            <translation>Add sheet</translation>
        </message>
        <message>
            <source>%1 pages</source>
            <translation>%1 pages</translation>
        </message>
        <message>
            <source>Open external with...</source>
            <translation>Open external with...</translation>
        </message>
        <message>
            <source>Reset to original Image</source>
            <translation>Reset to original Image</translation>
        </message>
    </context>
    <context>
        <name>BasicUpdateDriver</name>
        <message>
            <source>You already have the newest version of %1.</source>
            <translation>You already have the newest version of %1.</translation>
        </message>
        <message>
            <source>did not found a valid update</source>
            <translation>did not found a valid update</translation>
        </message>
        <message>
            <source>cannot delete temp folder</source>
            <translation>cannot delete temp folder</translation>
        </message>
        <message>
            <source>Can't make a temporary directory for the update download at %1.</source>
            <translation>Can't make a temporary directory for the update download at %1.</translation>
        </message>
        <message>
            <source>An error occurred while downloading the update. Please try again later.</source>
            <translation>An error occurred while downloading the update. Please try again later.</translation>
        </message>
        <message>
            <source>MD5 Check Error: MD5 Check not succeeded.</source>
            <translation>MD5 Check Error: MD5 Check not succeeded.</translation>
        </message>
        <message>
            <source>Signature Check Error: Signature Check not succeeded.</source>
            <translation>Signature Check Error: Signature Check not succeeded.</translation>
        </message>
        <message>
            <source>An error occurred while extracting the archive. Please try again later.</source>
            <translation>An error occurred while extracting the archive. Please try again later.</translation>
        </message>
        <message>
            <source>An error occurred while installing the update. Please try again later.</source>
            <translation>An error occurred while installing the update. Please try again later.</translation>
        </message>
    </context>
    <context>
        <name>Appcast</name>
        <message>
            <source>An error occurred in retrieving update information. Please try again later.</source>
            <translation>An error occurred in retrieving update information. Please try again later.</translation>
        </message>
    </context>
    <context>
        <name>DocumentManager</name>
        <message>
            <source>Freies Gestalten</source>
            <translation>Free design</translation>
        </message>
        <message>
            <source>Eigene Layouts anlegen</source>
            <translation>Create your own layouts</translation>
        </message>
        <message>
            <source>For automatic image assignment...</source>
            <translation>For automatic image assignment, switch manual mode off again.</translation>
        </message>
        <message>
            <source>Bitte fügen Sie die Log Dateien (logs_tessaravond.zip) unter {{PATH}} als Anhang dieser Mail an.</source>
            <translation>Please attach the log files (logs_tessaravond.zip) in {{PATH}} to this mail.</translation>
        </message>
        <message>
            <source>Freie Grösse und Position für Bild- und Textboxen</source>
            <translation>Free size and position for image and text boxes</translation>
        </message>
        <message>
            <source>Ihre Favoriten-Bilder landen automatisch im Favoriten-Ordner</source>
            <translation>Your favourite photos go into the favourites folder automatically</translation>
        </message>
        <message>
            <source>Bessere Bildübersicht durch Filterung nach Favoriten-Bilder</source>
            <translation>A clearer view of your photos by filtering for favourites</translation>
        </message>
        <message>
            <source>Markieren Sie Ihre Lieblingsbilder als Favoriten</source>
            <translation>Mark your favourite photos as favourites</translation>
        </message>
        <message>
            <source>Maximale Anzahl an Bilder erreicht. Für mehr Bilder wechseln sie bitte in den manuellen Modus.</source>
            <translation>The maximum number of photos has been reached. For more photos, please switch to manual mode.</translation>
        </message>
        <message>
            <source>Um Tessaravond korrekt zu nutzen müssen sie die App in den Applications Ordner ziehen</source>
            <translation>To use Tessaravond correctly, please move the app into the Applications folder</translation>
        </message>
        <message>
            <source>Recent Projects</source>
            <translation>Recent Projects</translation>
        </message>
        <message>
            <source>Project Files (*.%1)</source>
            <translation>Project Files (*.%1)</translation>
        </message>
        <message>
            <source>ThemePack Files (*.%1)</source>
            <translation>Theme Pack Files (*.%1)</translation>
        </message>
        <message>
            <source>Document</source>
            <translation>Document</translation>
        </message>
        <message>
            <source>ThemePack</source>
            <translation>Theme Pack</translation>
        </message>
        <message>
            <source>Project</source>
            <translation>Project</translation>
        </message>
        <message>
            <source>Save %1 As</source>
            <translation>Save %1 As</translation>
        </message>
        <message>
            <source>Open %1 File</source>
            <translation>Open %1 File</translation>
        </message>
    </context>
    <context>
        <name>ImageEffectFactory</name>
        <message>
            <source>User %1</source>
            <translation>User %1</translation>
        </message>
    </context>
    <context>
        <name>LocalisationUtilities</name>
        <message>
            <source>German</source>
            <translation>German</translation>
        </message>
        <message>
            <source>English</source>
            <translation>English</translation>
        </message>
        <message>
            <source>French</source>
            <translation>French</translation>
        </message>
        <message>
            <source>B</source>
            <comment>the unit for bytes</comment>
            <translation>B</translation>
        </message>
        <message>
            <source>KB</source>
            <comment>the unit for kilobytes</comment>
            <translation>KB</translation>
        </message>
        <message>
            <source>MB</source>
            <comment>the unit for megabytes</comment>
            <translation>MB</translation>
        </message>
        <message>
            <source>GB</source>
            <comment>the unit for gigabytes</comment>
            <translation>GB</translation>
        </message>
        <message>
            <source>%1 of %2 at %3/s</source>
            <translation>%1 of %2 at %3/s</translation>
        </message>
        <message>
            <source>%1 of %2</source>
            <translation>%1 of %2</translation>
        </message>
        <message>
            <source>cardFolded</source>
            <translation>Folded Card</translation>
        </message>
        <message>
            <source>cardFolded_desc</source>
            <translation>Folded greeting cards with your photos and texts</translation>
        </message>
        <message>
            <source>poster</source>
            <translation>Poster</translation>
        </message>
        <message>
            <source>poster_desc</source>
            <translation>Your photo as a large poster print</translation>
        </message>
        <message>
            <source>realphotoplus</source>
            <translation>Photographic Plus</translation>
        </message>
        <message>
            <source>realphotoplus_desc</source>
            <translation>Lay-flat photobook on real photographic paper</translation>
        </message>
        <message>
            <source>acryl</source>
            <translation>Acrylic Glass</translation>
        </message>
        <message>
            <source>acryl_desc</source>
            <translation>Your photo behind brilliant acrylic glass</translation>
        </message>
        <message>
            <source>stool</source>
            <translation>Photo Stool</translation>
        </message>
        <message>
            <source>stool_desc</source>
            <translation>A stool with your photo on the seat</translation>
        </message>
        <message>
            <source>flyer</source>
            <translation>Flyer</translation>
        </message>
        <message>
            <source>flyer_desc</source>
            <translation>Flyers with your photos and texts</translation>
        </message>
        <message>
            <source>foldflyer</source>
            <translation>Folded Flyer</translation>
        </message>
        <message>
            <source>foldflyer_desc</source>
            <translation>Folded flyers with your photos and texts</translation>
        </message>
        <message>
            <source>cup</source>
            <translation>Photo Mug</translation>
        </message>
        <message>
            <source>cup_desc</source>
            <translation>A mug printed with your photos</translation>
        </message>
        <message>
            <source>photoCard</source>
            <translation>Photo Card</translation>
        </message>
        <message>
            <source>photoCard_desc</source>
            <translation>Flat cards with your photos</translation>
        </message>
        <message>
            <source>flatbook</source>
            <translation>Photobook Flat</translation>
        </message>
        <message>
            <source>flatbook_desc</source>
            <translation>Photobook with pages that lie completely flat</translation>
        </message>
        <message>
            <source>flatbookplus</source>
            <translation>Photobook Flat Plus</translation>
        </message>
        <message>
            <source>flatbookplus_desc</source>
            <translation>Lay-flat photobook with extra thick pages</translation>
        </message>
        <message>
            <source>softcover</source>
            <translation>Photobook Softcover</translation>
        </message>
        <message>
            <source>softcover_desc</source>
            <translation>Photobook with a flexible cover</translation>
        </message>
        <message>
            <source>forex</source>
            <translation>Foam Board</translation>
        </message>
        <message>
            <source>forex_desc</source>
            <translation>Your photo on a light, rigid foam board</translation>
        </message>
        <message>
            <source>aludibond</source>
            <translation>Aluminium Composite</translation>
        </message>
        <message>
            <source>aludibond_desc</source>
            <translation>Your photo on a stable aluminium composite panel</translation>
        </message>
        <message>
            <source>realphotocalendar</source>
            <translation>Photographic Calendar</translation>
        </message>
        <message>
            <source>realphotocalendar_desc</source>
            <translation>Calendar on real photographic paper</translation>
        </message>
        <message>
            <source>smartphonecase</source>
            <translation>Smartphone Case</translation>
        </message>
        <message>
            <source>smartphonecase_desc</source>
            <translation>A phone case with your photo</translation>
        </message>
        <message>
            <source>voucher</source>
            <translation>Voucher</translation>
        </message>
        <message>
            <source>voucher_desc</source>
            <translation>A gift voucher to give away</translation>
        </message>
        <message>
            <source>photoprints</source>
            <translation>Photo Prints</translation>
        </message>
        <message>
            <source>photoprints_desc</source>
            <translation>Classic prints of your photos</translation>
        </message>
        <message>
            <source>photoprints-brass</source>
            <translation>Photo Prints with Brass Stand</translation>
        </message>
        <message>
            <source>photoprints-brass_desc</source>
            <translation>Photo prints presented in a brass stand</translation>
        </message>
        <message>
            <source>photoprints-walnut</source>
            <translation>Photo Prints with Walnut Stand</translation>
        </message>
        <message>
            <source>photoprints-walnut_desc</source>
            <translation>Photo prints presented in a walnut stand</translation>
        </message>
        <message>
            <source>photostrips</source>
            <translation>Photo Strips</translation>
        </message>
        <message>
            <source>photostrips_desc</source>
            <translation>Your photos as photo booth strips</translation>
        </message>
        <message>
            <source>monthlyplannercalendar</source>
            <translation>Monthly Planner</translation>
        </message>
        <message>
            <source>monthlyplannercalendar_desc</source>
            <translation>A calendar with plenty of room for notes every month</translation>
        </message>
        <message>
            <source>signature_flat</source>
            <translation>Signature Board</translation>
        </message>
        <message>
            <source>signature_flat_desc</source>
            <translation>A board for signatures and wishes around your photo</translation>
        </message>
        <message>
            <source>cube_flat</source>
            <translation>Photo Cube</translation>
        </message>
        <message>
            <source>cube_flat_desc</source>
            <translation>A cube with six of your photos</translation>
        </message>
        <message>
            <source>puzzle</source>
            <translation>Photo Puzzle</translation>
        </message>
        <message>
            <source>puzzle_desc</source>
            <translation>A puzzle made from your photo</translation>
        </message>
        <message>
            <source>gallery</source>
            <translation>Gallery Frame</translation>
        </message>
        <message>
            <source>gallery_desc</source>
            <translation>Your photo framed and ready to hang</translation>
        </message>
        <message>
            <source>deskcalendar</source>
            <translation>Desk Calendar</translation>
        </message>
        <message>
            <source>deskcalendar_desc</source>
            <translation>A standing calendar for your desk</translation>
        </message>
        <message>
            <source>deskcalendar-walnut</source>
            <translation>Desk Calendar Walnut</translation>
        </message>
        <message>
            <source>deskcalendar-walnut_desc</source>
            <translation>A desk calendar in a walnut stand</translation>
        </message>
        <message>
            <source>deskcalendar-refill</source>
            <translation>Desk Calendar Refill</translation>
        </message>
        <message>
            <source>deskcalendar-refill_desc</source>
            <translation>New pages for your desk calendar stand</translation>
        </message>
        <message>
            <source>familyplannercalendar</source>
            <translation>Family Planner</translation>
        </message>
        <message>
            <source>familyplannercalendar_desc</source>
            <translation>A calendar with a column for every family member</translation>
        </message>
        <message>
            <source>adventcalendar</source>
            <translation>Advent Calendar</translation>
        </message>
        <message>
            <source>adventcalendar_desc</source>
            <translation>24 doors with your photos until Christmas</translation>
        </message>
        <message>
            <source>stylecalendar</source>
            <translation>Style Calendar</translation>
        </message>
        <message>
            <source>stylecalendar_desc</source>
            <translation>A calendar in a frame with exchangeable pages</translation>
        </message>
        <message>
            <source>stylecalendar-refill</source>
            <translation>Style Calendar Refill</translation>
        </message>
        <message>
            <source>stylecalendar-refill_desc</source>
            <translation>New pages for your style calendar frame</translation>
        </message>
        <message>
            <source>Photobook Premium</source>
            <translation>Photobook Premium</translation>
        </message>
        <message>
            <source>Photobook Premium description</source>
            <translation>Photobook with a hard cover and premium paper</translation>
        </message>
        <message>
            <source>Photobook Professional</source>
            <translation>Photobook Professional</translation>
        </message>
        <message>
            <source>Photobook Professional description</source>
            <translation>Photobook for the highest demands, with lay-flat pages</translation>
        </message>
        <message>
            <source>Photografic</source>
            <translation>Photographic</translation>
        </message>
        <message>
            <source>Photografic description</source>
            <translation>Photobook exposed on real photographic paper</translation>
        </message>
        <message>
            <source>Economy Books</source>
            <translation>Economy Books</translation>
        </message>
        <message>
            <source>Economy Books description</source>
            <translation>Affordable wire-bound photobooks</translation>
        </message>
        <message>
            <source>Booklet</source>
            <translation>Booklet</translation>
        </message>
        <message>
            <source>Booklet description</source>
            <translation>A thin, stapled photo booklet</translation>
        </message>
        <message>
            <source>Calendar</source>
            <translation>Calendar</translation>
        </message>
        <message>
            <source>Calendar description</source>
            <translation>Wall calendar with your photos</translation>
        </message>
        <message>
            <source>Canvas</source>
            <translation>Canvas</translation>
        </message>
        <message>
            <source>Canvas description</source>
            <translation>Your photo on canvas, stretched on a wooden frame</translation>
        </message>
        <message>
            <source>photoprints_wood</source>
            <translation>Photo Prints with Wooden Stand</translation>
        </message>
        <message>
            <source>photoprints_wood_desc</source>
            <translation>Photo prints presented in a wooden stand</translation>
        </message>
        <message>
            <source>winter</source>
            <translation>Winter Wonderland</translation>
        </message>
        <message>
            <source>winter_desc</source>
            <translation>Advent calendar in a snowy winter design</translation>
        </message>
        <message>
            <source>adv_elegant</source>
            <translation>Elegant</translation>
        </message>
        <message>
            <source>adv_elegant_desc</source>
            <translation>Advent calendar in an elegant design</translation>
        </message>
        <message>
            <source>snow</source>
            <translation>Snow Rabbit</translation>
        </message>
        <message>
            <source>snow_desc</source>
            <translation>Advent calendar with a playful snow rabbit</translation>
        </message>
        <message>
            <source>desk</source>
            <translation>Desk</translation>
        </message>
        <message>
            <source>cards</source>
            <translation>Cards</translation>
        </message>
        <message>
            <source>books</source>
            <translation>Photobooks</translation>
        </message>
        <message>
            <source>photos</source>
            <translation>Photos</translation>
        </message>
        <message>
            <source>wallpictures</source>
            <translation>Wall Pictures</translation>
        </message>
        <message>
            <source>calendars</source>
            <translation>Calendars</translation>
        </message>
        <message>
            <source>stools</source>
            <translation>Stools</translation>
        </message>
        <message>
            <source>gifts</source>
            <translation>Gifts</translation>
        </message>
        <message>
            <source>Projects</source>
            <translation>Projects</translation>
        </message>
        <message>
            <source>orientation</source>
            <translation>Orientation</translation>
        </message>
        <message>
            <source>acrylSuspension</source>
            <translation>Suspension</translation>
        </message>
        <message>
            <source>galerie</source>
            <translation>Gallery</translation>
        </message>
        <message>
            <source>algro</source>
            <translation>Algro</translation>
        </message>
        <message>
            <source>refutura</source>
            <translation>Refutura Recycled</translation>
        </message>
        <message>
            <source>icesilver</source>
            <translation>Ice Silver</translation>
        </message>
        <message>
            <source>genesis</source>
            <translation>Genesis</translation>
        </message>
        <message>
            <source>family</source>
            <translation>Family</translation>
        </message>
        <message>
            <source>language</source>
            <translation>Language</translation>
        </message>
        <message>
            <source>framethickness</source>
            <translation>Frame Thickness</translation>
        </message>
        <message>
            <source>framethickness20</source>
            <translation>20 mm</translation>
        </message>
        <message>
            <source>framethickness40</source>
            <translation>40 mm</translation>
        </message>
        <message>
            <source>framethickness30</source>
            <translation>30 mm</translation>
        </message>
        <message>
            <source>coverMaterial</source>
            <translation>Cover Material</translation>
        </message>
        <message>
            <source>silk-black</source>
            <translation>Silk Black</translation>
        </message>
        <message>
            <source>silk-blue</source>
            <translation>Silk Blue</translation>
        </message>
        <message>
            <source>silk-red</source>
            <translation>Silk Red</translation>
        </message>
        <message>
            <source>silk-white</source>
            <translation>Silk White</translation>
        </message>
        <message>
            <source>silk-yellow</source>
            <translation>Silk Yellow</translation>
        </message>
        <message>
            <source>velvet-blue</source>
            <translation>Velvet Blue</translation>
        </message>
        <message>
            <source>velvet-red</source>
            <translation>Velvet Red</translation>
        </message>
        <message>
            <source>velvet-black</source>
            <translation>Velvet Black</translation>
        </message>
        <message>
            <source>croco-red</source>
            <translation>Croco Red</translation>
        </message>
        <message>
            <source>croco-black</source>
            <translation>Croco Black</translation>
        </message>
        <message>
            <source>croco-brown</source>
            <translation>Croco Brown</translation>
        </message>
        <message>
            <source>croco-pink</source>
            <translation>Croco Pink</translation>
        </message>
        <message>
            <source>croco-turquoise</source>
            <translation>Croco Turquoise</translation>
        </message>
        <message>
            <source>croco-violet</source>
            <translation>Croco Violet</translation>
        </message>
        <message>
            <source>croco-white</source>
            <translation>Croco White</translation>
        </message>
        <message>
            <source>lizard-red</source>
            <translation>Lizard Red</translation>
        </message>
        <message>
            <source>lizard-black</source>
            <translation>Lizard Black</translation>
        </message>
        <message>
            <source>lizard-brown</source>
            <translation>Lizard Brown</translation>
        </message>
        <message>
            <source>lizard-pink</source>
            <translation>Lizard Pink</translation>
        </message>
        <message>
            <source>lizard-turquoise</source>
            <translation>Lizard Turquoise</translation>
        </message>
        <message>
            <source>lizard-violet</source>
            <translation>Lizard Violet</translation>
        </message>
        <message>
            <source>lizard-white</source>
            <translation>Lizard White</translation>
        </message>
        <message>
            <source>leather-black</source>
            <translation>Leather Black</translation>
        </message>
        <message>
            <source>leather-red</source>
            <translation>Leather Red</translation>
        </message>
        <message>
            <source>leather-brown</source>
            <translation>Leather Brown</translation>
        </message>
        <message>
            <source>wintan-safia-black</source>
            <translation>Wintan Safia Black</translation>
        </message>
        <message>
            <source>wintan-safia-red</source>
            <translation>Wintan Safia Red</translation>
        </message>
        <message>
            <source>wintan-safia-blue</source>
            <translation>Wintan Safia Blue</translation>
        </message>
        <message>
            <source>wintan-safia-brown</source>
            <translation>Wintan Safia Brown</translation>
        </message>
        <message>
            <source>palma-black</source>
            <translation>Palma Black</translation>
        </message>
        <message>
            <source>palma-cuero</source>
            <translation>Palma Cognac</translation>
        </message>
        <message>
            <source>palma-weinrot</source>
            <translation>Palma Wine Red</translation>
        </message>
        <message>
            <source>kashmir-sand</source>
            <translation>Kashmir Sand</translation>
        </message>
        <message>
            <source>kashmir-rot</source>
            <translation>Kashmir Red</translation>
        </message>
        <message>
            <source>kashmir-anthrazit</source>
            <translation>Kashmir Anthracite</translation>
        </message>
        <message>
            <source>kashmir-dunkelblau</source>
            <translation>Kashmir Dark Blue</translation>
        </message>
        <message>
            <source>kashmir-hellbraun</source>
            <translation>Kashmir Light Brown</translation>
        </message>
        <message>
            <source>embossingColor</source>
            <translation>Embossing Colour</translation>
        </message>
        <message>
            <source>gold</source>
            <translation>Gold</translation>
        </message>
        <message>
            <source>silver</source>
            <translation>Silver</translation>
        </message>
        <message>
            <source>transparent</source>
            <translation>Transparent</translation>
        </message>
        <message>
            <source>embossingFont</source>
            <translation>Embossing Font</translation>
        </message>
        <message>
            <source>DI/16</source>
            <translation>Didot 16</translation>
        </message>
        <message>
            <source>DI/28</source>
            <translation>Didot 28</translation>
        </message>
        <message>
            <source>GR/16</source>
            <translation>Grotesque 16</translation>
        </message>
        <message>
            <source>GR/28</source>
            <translation>Grotesque 28</translation>
        </message>
        <message>
            <source>CW</source>
            <translation>Calligraphy</translation>
        </message>
        <message>
            <source>round-suspension</source>
            <translation>Round Hanger</translation>
        </message>
        <message>
            <source>none-suspension</source>
            <translation>No Suspension</translation>
        </message>
        <message>
            <source>screw-suspension</source>
            <translation>Screw Mounting</translation>
        </message>
        <message>
            <source>mirror-suspension</source>
            <translation>Mirror Hanger</translation>
        </message>
        <message>
            <source>rail-suspension</source>
            <translation>Rail Hanger</translation>
        </message>
        <message>
            <source>barcode</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>no-barcode</source>
            <translation>No Barcode</translation>
        </message>
        <message>
            <source>no-card-barcode</source>
            <translation>No Barcode</translation>
        </message>
        <message>
            <source>no-cube-barcode</source>
            <translation>No Barcode</translation>
        </message>
        <message>
            <source>normal-barcode</source>
            <translation>Standard Barcode</translation>
        </message>
        <message>
            <source>logo-barcode</source>
            <translation>Barcode with Logo</translation>
        </message>
        <message>
            <source>card-barcode</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>cube-barcode</source>
            <translation>Barcode</translation>
        </message>
        <message>
            <source>with_envelope</source>
            <translation>With Envelope</translation>
        </message>
        <message>
            <source>without_envelope</source>
            <translation>Without Envelope</translation>
        </message>
        <message>
            <source>brassCount</source>
            <translation>Number of Brass Stands</translation>
        </message>
        <message>
            <source>brasscount-1</source>
            <translation>1 Stand</translation>
        </message>
        <message>
            <source>brasscount-2</source>
            <translation>2 Stands</translation>
        </message>
        <message>
            <source>brasscount-3</source>
            <translation>3 Stands</translation>
        </message>
        <message>
            <source>brasscount-4</source>
            <translation>4 Stands</translation>
        </message>
        <message>
            <source>giftBox</source>
            <translation>Gift Box</translation>
        </message>
        <message>
            <source>no-giftbox</source>
            <translation>Without Gift Box</translation>
        </message>
        <message>
            <source>giftbox</source>
            <translation>With Gift Box</translation>
        </message>
        <message>
            <source>sharedProject</source>
            <translation>Shared Project</translation>
        </message>
        <message>
            <source>sharedProject-true</source>
            <translation>Yes</translation>
        </message>
        <message>
            <source>sharedProject-false</source>
            <translation>No</translation>
        </message>
        <message>
            <source>eBook</source>
            <translation>E-Book</translation>
        </message>
        <message>
            <source>eBook-true</source>
            <translation>Yes</translation>
        </message>
        <message>
            <source>eBook-false</source>
            <translation>No</translation>
        </message>
        <message>
            <source>serverImageEnhancement</source>
            <translation>Automatic Image Enhancement</translation>
        </message>
        <message>
            <source>serverImageEnhancement-true</source>
            <translation>Yes</translation>
        </message>
        <message>
            <source>serverImageEnhancement-false</source>
            <translation>No</translation>
        </message>
        <message>
            <source>Endleaf</source>
            <translation>Endleaf</translation>
        </message>
        <message>
            <source>Paper</source>
            <translation>Paper</translation>
        </message>
        <message>
            <source>Coating</source>
            <translation>Coating</translation>
        </message>
        <message>
            <source>Calender style</source>
            <translation>Calendar Style</translation>
        </message>
        <message>
            <source>Binding</source>
            <translation>Binding</translation>
        </message>
        <message>
            <source>White</source>
            <translation>White</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>Black</translation>
        </message>
        <message>
            <source>Christmas</source>
            <translation>Christmas</translation>
        </message>
        <message>
            <source>Glossy</source>
            <translation>Glossy</translation>
        </message>
        <message>
            <source>Mat</source>
            <translation>Matt</translation>
        </message>
        <message>
            <source>Weave</source>
            <translation>Weave</translation>
        </message>
        <message>
            <source>Magno</source>
            <translation>Magno</translation>
        </message>
        <message>
            <source>Z-Offset</source>
            <translation>Z-Offset</translation>
        </message>
        <message>
            <source>Profibulk</source>
            <translation>Profibulk</translation>
        </message>
        <message>
            <source>Elustre</source>
            <translation>Elustre</translation>
        </message>
        <message>
            <source>Clip</source>
            <translation>Clip</translation>
        </message>
        <message>
            <source>Thread</source>
            <translation>Thread Binding</translation>
        </message>
        <message>
            <source>Portrait</source>
            <translation>Portrait</translation>
        </message>
        <message>
            <source>Landscape</source>
            <translation>Landscape</translation>
        </message>
        <message>
            <source>leather-fibre</source>
            <translation>Leather Fibre</translation>
        </message>
        <message>
            <source>Sauvage</source>
            <translation>Sauvage</translation>
        </message>
        <message>
            <source>Poster Paper Silk</source>
            <translation>Poster Paper Silk</translation>
        </message>
        <message>
            <source>Opaque White</source>
            <translation>Opaque White</translation>
        </message>
        <message>
            <source>not show</source>
            <translation>Not Shown</translation>
        </message>
        <message>
            <source>bottom, discreet</source>
            <translation>Bottom, Discreet</translation>
        </message>
        <message>
            <source>bottom</source>
            <translation>Bottom</translation>
        </message>
        <message>
            <source>right</source>
            <translation>Right</translation>
        </message>
        <message>
            <source>left</source>
            <translation>Left</translation>
        </message>
        <message>
            <source>Start Month:</source>
            <translation>Start Month:</translation>
        </message>
        <message>
            <source>Start Year:</source>
            <translation>Start Year:</translation>
        </message>
        <message>
            <source>Monthly Planner</source>
            <translation>Monthly Planner</translation>
        </message>
        <message>
            <source>photogloss-paper</source>
            <translation>Photo Paper Glossy</translation>
        </message>
        <message>
            <source>photomatt-paper</source>
            <translation>Photo Paper Matt</translation>
        </message>
        <message>
            <source>flatwhite-paper</source>
            <translation>White Paper</translation>
        </message>
        <message>
            <source>flatnatural-paper</source>
            <translation>Natural Paper</translation>
        </message>
        <message>
            <source>flatmunkenpolar-paper</source>
            <translation>Munken Polar</translation>
        </message>
        <message>
            <source>flatmunkenpolar-paper-170</source>
            <translation>Munken Polar 170 g/m²</translation>
        </message>
        <message>
            <source>flatmunkenpolar-paper-cube</source>
            <translation>Munken Polar (Cube)</translation>
        </message>
        <message>
            <source>flatmunkenkristall-paper</source>
            <translation>Munken Kristall</translation>
        </message>
        <message>
            <source>couvert</source>
            <translation>Envelopes</translation>
        </message>
        <message>
            <source>Photo Print Style</source>
            <translation>Photo Print Style</translation>
        </message>
        <message>
            <source>without frame</source>
            <translation>Without Frame</translation>
        </message>
        <message>
            <source>Polaroid</source>
            <translation>Polaroid</translation>
        </message>
        <message>
            <source>white frame</source>
            <translation>White Frame</translation>
        </message>
        <message>
            <source>Photo Strip Style</source>
            <translation>Photo Strip Style</translation>
        </message>
        <message>
            <source>Classic White</source>
            <translation>Classic White</translation>
        </message>
        <message>
            <source>Vintage Photo Strip</source>
            <translation>Vintage Photo Strip</translation>
        </message>
        <message>
            <source>Design Yourself</source>
            <translation>Design Yourself</translation>
        </message>
        <message>
            <source>adventCalendarStyle</source>
            <translation>Filling</translation>
        </message>
        <message>
            <source>backside</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>calendarModel</source>
            <translation>Calendar type</translation>
        </message>
        <message>
            <source>coverPaper</source>
            <translation>Cover paper</translation>
        </message>
        <message>
            <source>embossingBox</source>
            <translation>Embossing</translation>
        </message>
        <message>
            <source>orderQuantity</source>
            <translation>Quantity</translation>
        </message>
        <message>
            <source>posterShape</source>
            <translation>Corners</translation>
        </message>
        <message>
            <source>size</source>
            <translation>Size</translation>
        </message>
        <message>
            <source>advent-chocolate</source>
            <translation>Chocolate</translation>
        </message>
        <message>
            <source>advent-tea</source>
            <translation>Tea</translation>
        </message>
        <message>
            <source>with-barcode</source>
            <translation>With barcode</translation>
        </message>
        <message>
            <source>blind</source>
            <translation>Blind</translation>
        </message>
        <message>
            <source>box-none</source>
            <translation>No embossing</translation>
        </message>
        <message>
            <source>box-text</source>
            <translation>Text embossing</translation>
        </message>
        <message>
            <source>brass-none</source>
            <translation>Without stand</translation>
        </message>
        <message>
            <source>coating-gloss</source>
            <translation>Gloss coating</translation>
        </message>
        <message>
            <source>coating-none</source>
            <translation>No coating</translation>
        </message>
        <message>
            <source>contentpaper-gloss</source>
            <translation>Gloss</translation>
        </message>
        <message>
            <source>contentpaper-matte</source>
            <translation>Matte</translation>
        </message>
        <message>
            <source>coverpaper-gloss</source>
            <translation>Gloss</translation>
        </message>
        <message>
            <source>coverpaper-matte</source>
            <translation>Matte</translation>
        </message>
        <message>
            <source>endleaf-black</source>
            <translation>Black</translation>
        </message>
        <message>
            <source>endleaf-white</source>
            <translation>White</translation>
        </message>
        <message>
            <source>envelope-kraft</source>
            <translation>Kraft paper</translation>
        </message>
        <message>
            <source>envelope-white</source>
            <translation>White</translation>
        </message>
        <message>
            <source>frame-2cm</source>
            <translation>2 cm</translation>
        </message>
        <message>
            <source>frame-4cm</source>
            <translation>4 cm</translation>
        </message>
        <message>
            <source>frame-slim</source>
            <translation>Slim</translation>
        </message>
        <message>
            <source>glue</source>
            <translation>Glued</translation>
        </message>
        <message>
            <source>hooks</source>
            <translation>Hooks</translation>
        </message>
        <message>
            <source>linen-grey</source>
            <translation>Linen grey</translation>
        </message>
        <message>
            <source>model-year</source>
            <translation>Yearly calendar</translation>
        </message>
        <message>
            <source>normal</source>
            <translation>Printed</translation>
        </message>
        <message>
            <source>quantity</source>
            <translation>Chosen in the cart</translation>
        </message>
        <message>
            <source>rectangle</source>
            <translation>Square</translation>
        </message>
        <message>
            <source>rounded</source>
            <translation>Rounded</translation>
        </message>
        <message>
            <source>sans</source>
            <translation>Sans-serif</translation>
        </message>
        <message>
            <source>serif</source>
            <translation>Serif</translation>
        </message>
        <message>
            <source>size-40x30</source>
            <translation>40 × 30 cm</translation>
        </message>
        <message>
            <source>staple</source>
            <translation>Stapled</translation>
        </message>
        <message>
            <source>style-bottom-big</source>
            <translation>Large grid below</translation>
        </message>
        <message>
            <source>style-bottom-short</source>
            <translation>Small grid below</translation>
        </message>
        <message>
            <source>style-left-list</source>
            <translation>List on the left</translation>
        </message>
        <message>
            <source>style-right-list</source>
            <translation>List on the right</translation>
        </message>
        <message>
            <source>style-none</source>
            <translation>Without grid</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>RectPath</source>
            <translation>Rectangle</translation>
        </message>
        <message>
            <source> cm</source>
            <translation> cm</translation>
        </message>
        <message>
            <source> m</source>
            <translation> m</translation>
        </message>
        <message>
            <source> in</source>
            <translation> in</translation>
        </message>
        <message>
            <source> mm</source>
            <translation> mm</translation>
        </message>
        <message>
            <source>The File has not a valid format.</source>
            <translation>The file does not have a valid format.</translation>
        </message>
        <message>
            <source>File does not exists!</source>
            <translation>The file does not exist!</translation>
        </message>
        <message>
            <source>Invalid project structure!</source>
            <translation>Invalid project structure!</translation>
        </message>
        <message>
            <source>Can&apos;t upgrade old project structure!</source>
            <translation>The old project structure cannot be upgraded!</translation>
        </message>
        <message>
            <source>This project was created with a newer version. Please update your Application!</source>
            <translation>This project was created with a newer version. Please update the application!</translation>
        </message>
        <message>
            <source>Cannot create a copy of the file: %1
%2</source>
            <translation>Cannot create a copy of the file: %1
%2</translation>
        </message>
        <message>
            <source>The file is still in use.</source>
            <translation>The file is still in use.</translation>
        </message>
        <message>
            <source>The folder cannot be used for saving:
%1</source>
            <translation>The folder cannot be used for saving:
%1</translation>
        </message>
        <message>
            <source>Cannot replace the existing file: %1
%2</source>
            <translation>Cannot replace the existing file: %1
%2</translation>
        </message>
        <message>
            <source>Cannot create the file: %1
%2</source>
            <translation>Cannot create the file: %1
%2</translation>
        </message>
        <message>
            <source>The document has not a valid format.</source>
            <translation>The document does not have a valid format.</translation>
        </message>
        <message>
            <source>Old ThemePack can not be loaded.</source>
            <translation>Old theme packs cannot be loaded.</translation>
        </message>
        <message>
            <source>%1 (ReadOnly)</source>
            <translation>%1 (read-only)</translation>
        </message>
        <message>
            <source>%1 *</source>
            <translation>%1 *</translation>
        </message>
        <message>
            <source>Swiss German</source>
            <translation>Swiss German</translation>
        </message>
        <message>
            <source>German</source>
            <translation>German</translation>
        </message>
        <message>
            <source>English</source>
            <translation>English</translation>
        </message>
        <message>
            <source>Italian</source>
            <translation>Italian</translation>
        </message>
        <message>
            <source>French</source>
            <translation>French</translation>
        </message>
        <message>
            <source>None</source>
            <translation>None</translation>
        </message>
    </context>
    <context>
        <name>RecentProjectsManager</name>
        <message>
            <source>Search Source File</source>
            <translation>Search Source File</translation>
        </message>
        <message>
            <source>The project is no longer available on disk! Would you like to search for it?</source>
            <translation>The project is no longer available on disk! Would you like to search for it?</translation>
        </message>
    </context>
    <context>
        <name>SaveImagesOptionNavigationPage</name>
        <message>
            <source>Export project photos</source>
            <translation>Export project photos</translation>
        </message>
        <message>
            <source>export project photos description</source>
            <translation>Collect all images used in this project as copies in a folder.
You can use that folder together with your project on another computer.
The photos will still be available in their original location after saving.

ATTENTION: Only images used in the project will be exported!</translation>
        </message>
        <message>
            <source>Add images as source after export</source>
            <translation>Use exported photos as a source for my project</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Next</translation>
        </message>
        <message>
            <source>Choose album</source>
            <translation>Choose album</translation>
        </message>
        <message>
            <source>Please select a folder using the &apos;...&apos; button.</source>
            <translation>Please select a folder using the &apos;...&apos; button.</translation>
        </message>
        <message>
            <source>Please enter a valid folder path.</source>
            <translation>Please enter a valid folder path.</translation>
        </message>
        <message>
            <source>The selected path is not a folder.</source>
            <translation>The selected path is not a folder.</translation>
        </message>
        <message>
            <source>The folder &quot;%1&quot; does not exist. Would you like to create it?</source>
            <translation>The folder &quot;%1&quot; does not exist. Would you like to create it?</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>The folder could not be created. Please choose a different location.</source>
            <translation>The folder could not be created. Please choose a different location.</translation>
        </message>
    </context>
    <context>
        <name>SaveImagesProgressNavigationPage</name>
        <message>
            <source>The Export is finished!</source>
            <translation>Photo export complete!</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Close</translation>
        </message>
    </context>
    <context>
        <name>ThemePack</name>
        <message>
            <source>New ThemePack</source>
            <translation>New Theme Pack</translation>
        </message>
    </context>
    <context>
        <name>UserDefault</name>
        <message>
            <source>Birthdays</source>
            <translation>Birthdays</translation>
        </message>
        <message>
            <source>Events</source>
            <translation>Events</translation>
        </message>
    </context>
    <context>
        <name>ChangeFormatOptionNavigationPage</name>
        <message>
            <source>Change Format</source>
            <translation>Change format</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Next</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Close</translation>
        </message>
    </context>
    <context>
        <name>ChangeFormatOptionWidgetOverlayWidget</name>
        <message>
            <source>Ein neues Projekt mit einem neuen Format</source>
            <translation>Change the product category and the format of the existing project</translation>
        </message>
        <message>
            <source>Bei der Anpassung des Formats wird eine Kopie des aktuellen Projekts erstellt.</source>
            <translation>1. Create a copy of your current project (the existing project will not be affected)
2. Select a new category and format
3. The new project will be adapted to your current design</translation>
        </message>
        <message>
            <source>Im Anschluss können sie das Format wählen in die das neue Projekt angepasst werden soll. Nach der automatischen Anpassungen sollten sie noch die Bildausschnitte bzw. die Platzierung der Elemente auf der Seite nach ihren Wünschen ändern.</source>
            <translation>PLEASE NOTE: photo and text boxes and their positioning must be checked manually in the new project and adjusted if neccessary. When changing categories, you may be required to redesign the first and last page of the photo book because the start position of the photo book varies in each category.</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Next</translation>
        </message>
    </context>
    <context>
        <name>ChangeFormatProgressNavigationPage</name>
        <message>
            <source>Cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Ready</source>
            <translation>Done</translation>
        </message>
        <message>
            <source>Preparing...</source>
            <translation>Preparing images...</translation>
        </message>
        <message>
            <source>Sheet: %1</source>
            <translation>Sheet: %1</translation>
        </message>
        <message>
            <source>Sheets: %1</source>
            <translation>Sheets: %1</translation>
        </message>
        <message>
            <source>Canceled</source>
            <translation>Cancelled</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Error during rendering.</source>
            <translation>An error occurred during rendering.</translation>
        </message>
        <message>
            <source>The Project could not be filled.</source>
            <translation>The project could not be converted into the new format.</translation>
        </message>
        <message>
            <source>Make sure you have enough free disk space.</source>
            <translation>Make sure you have enough free disk space.</translation>
        </message>
        <message>
            <source>Canceling...</source>
            <translation>Cancelling...</translation>
        </message>
    </context>
    <context>
        <name>FullScreenStartScreenNavigationPage</name>
        <message>
            <source>Next</source>
            <translation>Next</translation>
        </message>
    </context>
    <context>
        <name>SideBarToolBar</name>
        <message>
            <source>My Photos</source>
            <translation>Photos</translation>
        </message>
        <message>
            <source>Details</source>
            <translation>Options</translation>
        </message>
        <message>
            <source>Design</source>
            <translation>Design</translation>
        </message>
    </context>
    <context>
        <name>DrawingProjectWidgetSideBar</name>
        <message>
            <source>show design</source>
            <translation>Show design</translation>
        </message>
        <message>
            <source>show my photos</source>
            <translation>Show photos</translation>
        </message>
        <message>
            <source>show product details</source>
            <translation>Show options</translation>
        </message>
        <message>
            <source>use preset effects</source>
            <translation>Use preset effects</translation>
        </message>
        <message>
            <source>create own effects</source>
            <translation>Create own effects</translation>
        </message>
    </context>
    <context>
        <name>ToolBar</name>
        <message>
            <source>Save</source>
            <translation>Save</translation>
        </message>
        <message>
            <source>save my project</source>
            <translation>Save my project</translation>
        </message>
        <message>
            <source>UndoToolBar</source>
            <translation>Undo</translation>
        </message>
        <message>
            <source>RedoToolBar</source>
            <translation>Redo</translation>
        </message>
        <message>
            <source>Add Sheets</source>
            <translation>Add page</translation>
        </message>
        <message>
            <source>Remove Sheets</source>
            <translation>Delete page</translation>
        </message>
        <message>
            <source>New Text box</source>
            <translation>New text box</translation>
        </message>
        <message>
            <source>New Line box</source>
            <translation>New line</translation>
        </message>
        <message>
            <source>New Image box</source>
            <translation>New image box</translation>
        </message>
        <message>
            <source>Add embossed text</source>
            <translation>Add embossing box</translation>
        </message>
        <message>
            <source>New Embossing Spine box</source>
            <translation>Spine embossing</translation>
        </message>
        <message>
            <source>Expert Mode</source>
            <translation>Manual mode</translation>
        </message>
        <message>
            <source>Only Poster</source>
            <translation>Poster</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Open</translation>
        </message>
        <message>
            <source>With Numbers</source>
            <translation>Closed</translation>
        </message>
        <message>
            <source>Apply Effect</source>
            <translation>Aplpy effect</translation>
        </message>
        <message>
            <source>Grid</source>
            <translation>Grid</translation>
        </message>
        <message>
            <source>Adds a new sheet</source>
            <translation>Add new sheet</translation>
        </message>
        <message>
            <source>Removes the selected sheet</source>
            <translation>Delete the selected sheet</translation>
        </message>
        <message>
            <source>Adds a new textbox to the current page</source>
            <translation>Add text box to current page</translation>
        </message>
        <message>
            <source>Adds a new linebox to the current page</source>
            <translation>Add line box</translation>
        </message>
        <message>
            <source>Adds a new imagebox to the current page</source>
            <translation>Add image box to current page</translation>
        </message>
        <message>
            <source>Adds a new Embossing textbox to the cover</source>
            <translation>Add embossing text box to cover</translation>
        </message>
        <message>
            <source>Adds a Embossing Spine textbox to the cover</source>
            <translation>Add embossing text box to spine</translation>
        </message>
        <message>
            <source>is Expert Mode Active</source>
            <translation>Switch between smart and manual design</translation>
        </message>
        <message>
            <source>Changes the Magnetic Mode for aligning a Box</source>
            <translation>Change magnetic mode for aligning boxes</translation>
        </message>
        <message>
            <source>Set Advent Calendar View Mode Poster</source>
            <translation>Show content from calendar</translation>
        </message>
        <message>
            <source>Set Advent Calendar View Mode Normal</source>
            <translation>Show calendar with open doors</translation>
        </message>
        <message>
            <source>Set Advent Calendar View Mode numbers</source>
            <translation>Show closed calendar</translation>
        </message>
        <message>
            <source>zoom in on working plane</source>
            <translation>Zoom in on working plane</translation>
        </message>
        <message>
            <source>zoom out from working plane</source>
            <translation>Zoom out from working plane</translation>
        </message>
    </context>
    <context>
        <name>ToolbarCartWidget</name>
        <message>
            <source>Order</source>
            <translation>Add to cart</translation>
        </message>
        <message>
            <source>put project in shopping cart</source>
            <translation>Put project in to the shopping cart</translation>
        </message>
    </context>
    <context>
        <name>ToolBarCartButton</name>
        <message>
            <source>show shopping cart contents</source>
            <translation>Show Upload-List contents</translation>
        </message>
    </context>
    <context>
        <name>TitleBar</name>
        <message>
            <source>Overview</source>
            <translation>Overview</translation>
        </message>
        <message>
            <source>Apply Effect</source>
            <translation>Aplpy effect</translation>
        </message>
        <message>
            <source>New Project...</source>
            <translation>New project...</translation>
        </message>
        <message>
            <source>Preview Mode</source>
            <translation>Print preview</translation>
        </message>
        <message>
            <source>Back to Project</source>
            <translation>Back to project</translation>
        </message>
        <message>
            <source>Preview Mode on/off</source>
            <translation>Print preview on/off</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>apply settings to image</source>
            <translation>Apply settings to image</translation>
        </message>
        <message>
            <source>show project in page overview</source>
            <translation>Show project in page overview</translation>
        </message>
        <message>
            <source>switch to page ...</source>
            <translation>Switch to page ...</translation>
        </message>
        <message>
            <source>Next page</source>
            <translation>Next page</translation>
        </message>
        <message>
            <source>Previous page</source>
            <translation>Previous page</translation>
        </message>
        <message>
            <source>View</source>
            <translation>View</translation>
        </message>
    </context>
    <context>
        <name>ProjectSelector</name>
        <message>
            <source>overview of open projects</source>
            <translation>Overview of open projects</translation>
        </message>
    </context>
    <context>
        <name>ProductAttributeChangedDialog</name>
        <message>
            <source>Product Attributes Changed</source>
            <translation>Product attributes have been changed</translation>
        </message>
        <message>
            <source>Due to Production Reasons some product Attributes have to be changed.</source>
            <translation>The product range has been adjusted. Some features of your product may have been altered as a result. Check your product information before placing your order.</translation>
        </message>
        <message>
            <source>Cut Countour</source>
            <translation>Crop shape</translation>
        </message>
        <message>
            <source>Max pagecount was set to %1</source>
            <translation>Maximum page count set to %1.</translation>
        </message>
        <message>
            <source>Confirm changes</source>
            <translation>Confirm change</translation>
        </message>
    </context>
    <context>
        <name>SignatureCoverPreviewOverlayWidget</name>
        <message>
            <source>signature preview description</source>
            <translation>The Signature photobook has an open spine. The simulated area between the front cover of the book and the back cover cannot be designed.</translation>
        </message>
    </context>
    <context>
        <name>GoogleAnalyticsDataProtectionWidget</name>
        <message>
            <source>Data Protection</source>
            <translation>Privacy Policy</translation>
        </message>
        <message>
            <source>That you can use Tessaravond Software you have to accept the data protection policy</source>
            <translation>In order to use the Tessaravond software, the Privacy Policy must be accepted.</translation>
        </message>
        <message>
            <source>More data protection</source>
            <translation>More about Privacy Policy</translation>
        </message>
    </context>
    <context>
        <name>DefaultItemStyleWidget</name>
        <message>
            <source>ShadowColor:</source>
            <translation>Shadow colour:</translation>
        </message>
        <message>
            <source>ShadowBlurRadius:</source>
            <translation>Shadow blur radius:</translation>
        </message>
        <message>
            <source>ShadowYOffset:</source>
            <translation>Shadow y offset:</translation>
        </message>
        <message>
            <source>ShadowXOffset:</source>
            <translation>Shadow x offset:</translation>
        </message>
        <message>
            <source>TextOpacity:</source>
            <translation>Text opacity:</translation>
        </message>
        <message>
            <source>TextBackground:</source>
            <translation>Text background:</translation>
        </message>
    </context>
    <context>
        <name>SheetWidget</name>
        <message>
            <source>Show my Fotos</source>
            <translation>Show my photos</translation>
        </message>
    </context>
    <context>
        <name>TextStyleWidget</name>
        <message>
            <source>Textstyle</source>
            <translation>Text style</translation>
        </message>
    </context>
    <context>
        <name>DrawingProjectWidget</name>
        <message>
            <source>Remove selected sheets</source>
            <translation>Delete selected sheets</translation>
        </message>
        <message>
            <source>Remove selected sheet</source>
            <translation>Delete selected sheet</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Back to overview</translation>
        </message>
    </context>
    <context>
        <name>AlbumCell</name>
        <message>
            <source>%1 image</source>
            <translation>%1 image</translation>
        </message>
        <message>
            <source>%1 images</source>
            <translation>%1 images</translation>
        </message>
        <message>
            <source>Unavailible</source>
            <translation>Unavailible</translation>
        </message>
        <message>
            <source>Not connected to Facebook</source>
            <translation>Not connected to Facebook</translation>
        </message>
        <message>
            <source>Not connected to Instagram</source>
            <translation>Not connected to Instagram</translation>
        </message>
        <message>
            <source>Not connected to Flickr</source>
            <translation>Not connected to Flickr</translation>
        </message>
        <message>
            <source>Not connected to Google</source>
            <translation>Not connected to Google</translation>
        </message>
        <message>
            <source>Facebook</source>
            <translation>Facebook</translation>
        </message>
        <message>
            <source>Local</source>
            <translation>Local</translation>
        </message>
        <message>
            <source>IPhoto Roll</source>
            <translation>IPhoto Roll</translation>
        </message>
        <message>
            <source>iPhoto Album</source>
            <translation>iPhoto Album</translation>
        </message>
        <message>
            <source>Aperture Album</source>
            <translation>Aperture Album</translation>
        </message>
        <message>
            <source>Instagram</source>
            <translation>Instagram</translation>
        </message>
        <message>
            <source>Dropbox</source>
            <translation>Dropbox</translation>
        </message>
        <message>
            <source>Flickr</source>
            <translation>Flickr</translation>
        </message>
        <message>
            <source>Photos Album</source>
            <translation>Photos Album</translation>
        </message>
        <message>
            <source>Google Photos</source>
            <translation>Google Photos</translation>
        </message>
        <message>
            <source>No Images</source>
            <translation>No Images</translation>
        </message>
        <message>
            <source>Remove Favorite</source>
            <translation>Remove Favorite</translation>
        </message>
        <message>
            <source>Do you really want to remove %1 from your favourites?</source>
            <translation>Do you really want to remove %1 from your favourites?</translation>
        </message>
    </context>
    <context>
        <name>AlbumNavigator</name>
        <message>
            <source>Favorites</source>
            <translation>Favorites</translation>
        </message>
        <message>
            <source>Instagram disabled</source>
            <translation>Instagram disabled</translation>
        </message>
        <message>
            <source>Instagram is disabled</source>
            <translation>Instagram is disabled</translation>
        </message>
        <message>
            <source>Flickr disabled</source>
            <translation>Flickr disabled</translation>
        </message>
        <message>
            <source>Flickr is disabled</source>
            <translation>Flickr is disabled</translation>
        </message>
        <message>
            <source>Choose album</source>
            <translation>Choose album</translation>
        </message>
        <message>
            <source>Choose Photolocation</source>
            <translation>Choose Photolocation</translation>
        </message>
        <message>
            <source>back to image folder selection</source>
            <translation>back to image folder selection</translation>
        </message>
    </context>
    <context>
        <name>AlbumAddNavigator</name>
        <message>
            <source>Local file</source>
            <translation>Local file</translation>
        </message>
        <message>
            <source>iPhoto</source>
            <translation>iPhoto</translation>
        </message>
        <message>
            <source>Aperture</source>
            <translation>Aperture</translation>
        </message>
        <message>
            <source>Dropbox</source>
            <translation>Dropbox</translation>
        </message>
        <message>
            <source>Google</source>
            <translation>Google</translation>
        </message>
        <message>
            <source>Photos</source>
            <translation>Photos</translation>
        </message>
        <message>
            <source>Choose album</source>
            <translation>Choose album</translation>
        </message>
        <message>
            <source>Invalid Folder</source>
            <translation>Invalid Folder</translation>
        </message>
        <message>
            <source>The selected folder doesnt contain any images</source>
            <translation>The selected folder doesnt contain any images</translation>
        </message>
        <message>
            <source>Image Sources</source>
            <translation>Image Sources</translation>
        </message>
        <message>
            <source>Google Photos</source>
            <translation>Google Photos</translation>
        </message>
    </context>
    <context>
        <name>ImageDetailContentWidget</name>
        <message>
            <source>Error on load</source>
            <translation>Error on load</translation>
        </message>
        <message>
            <source>There was an error loading the image</source>
            <translation>There was an error loading the image</translation>
        </message>
    </context>
    <context>
        <name>GooglePhotosPickerWidget</name>
        <message>
            <source>Choose from Google Photos</source>
            <translation>Choose from Google Photos</translation>
        </message>
        <message>
            <source>Choose your photos from Google Photos to use in this application</source>
            <translation>Choose your photos from Google Photos to use in this application</translation>
        </message>
        <message>
            <source>&lt;br&gt;Alternatively, scan the QR code with your phone to open the Google Photos Picker there.&lt;br&gt;</source>
            <translation>&lt;br&gt;Alternatively, scan the QR code with your phone to open the Google Photos Picker there.&lt;br&gt;</translation>
        </message>
        <message>
            <source>&lt;i&gt;Waiting for the Picker URL…&lt;/i&gt;</source>
            <translation>&lt;i&gt;Waiting for the Picker URL…&lt;/i&gt;</translation>
        </message>
        <message>
            <source>&lt;br&gt;Click &lt;i&gt;Choose photos&lt;/i&gt; to open the Google Photos Picker. Select the photos you want and confirm your choice.&lt;br&gt;</source>
            <translation>&lt;br&gt;Click &lt;i&gt;Choose photos&lt;/i&gt; to open the Google Photos Picker. Select the photos you want and confirm your choice.&lt;br&gt;</translation>
        </message>
        <message>
            <source>Something went wrong while preparing the Google Photos Picker. Please try again.</source>
            <translation>Something went wrong while preparing the Google Photos Picker. Please try again.</translation>
        </message>
    </context>
    <context>
        <name>AlbumGroupTypeNavigator</name>
        <message>
            <source>iPhoto</source>
            <translation>iPhoto</translation>
        </message>
        <message>
            <source>Aperture</source>
            <translation>Aperture</translation>
        </message>
        <message>
            <source>Photos</source>
            <translation>Photos</translation>
        </message>
        <message>
            <source>No Iphoto Albums or Rolls availible.</source>
            <translation>No Iphoto Albums or Rolls availible.</translation>
        </message>
        <message>
            <source>No Aperture Albums availible.</source>
            <translation>No Aperture Albums availible.</translation>
        </message>
        <message>
            <source>No Photos Albums availible.</source>
            <translation>No Photos Albums availible.</translation>
        </message>
        <message>
            <source>No Drobox Folders with images availible.</source>
            <translation>No Drobox Folders with images availible.</translation>
        </message>
    </context>
    <context>
        <name>AlbumContentGridNavigator</name>
        <message>
            <source>You have not defined any favorite images.</source>
            <translation>You have not defined any favorite images.</translation>
        </message>
        <message>
            <source>There are no images in the selected folder</source>
            <translation>There are no images in the selected folder</translation>
        </message>
        <message>
            <source>There are no images for the selected filter</source>
            <translation>There are no images for the selected filter</translation>
        </message>
    </context>
    <context>
        <name>AlbumContentGridTitleBar</name>
        <message>
            <source>show filter options</source>
            <translation>show filter options</translation>
        </message>
        <message>
            <source>show sort options</source>
            <translation>show sort options</translation>
        </message>
        <message>
            <source>show more options</source>
            <translation>show more options</translation>
        </message>
        <message>
            <source>Image Fill</source>
            <translation>Image Fill</translation>
        </message>
        <message>
            <source>add all images</source>
            <translation>add all images</translation>
        </message>
        <message>
            <source>Choose new from Google Photos</source>
            <translation>Choose new from Google Photos</translation>
        </message>
        <message>
            <source>Replace your current selection with new photos from Google Photos</source>
            <translation>Replace your current selection with new photos from Google Photos</translation>
        </message>
        <message>
            <source>All</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Favorites</source>
            <translation>Favorites</translation>
        </message>
        <message>
            <source>Square</source>
            <translation>Square</translation>
        </message>
        <message>
            <source>Portrait</source>
            <translation>Portrait</translation>
        </message>
        <message>
            <source>Landscape</source>
            <translation>Landscape</translation>
        </message>
        <message>
            <source>Used</source>
            <translation>Used</translation>
        </message>
        <message>
            <source>Unused</source>
            <translation>Unused</translation>
        </message>
        <message>
            <source>CreationDate %1</source>
            <translation>CreationDate %1</translation>
        </message>
        <message>
            <source>desc</source>
            <translation>desc</translation>
        </message>
        <message>
            <source>asc</source>
            <translation>asc</translation>
        </message>
        <message>
            <source>Name %1</source>
            <translation>Name %1</translation>
        </message>
        <message>
            <source>PhotosApp</source>
            <translation>PhotosApp</translation>
        </message>
        <message>
            <source>Show Folder name</source>
            <translation>Show Folder name</translation>
        </message>
        <message>
            <source>Show File Names</source>
            <translation>Show File Names</translation>
        </message>
        <message>
            <source>refresh list</source>
            <translation>refresh list</translation>
        </message>
        <message>
            <source>reset favorites</source>
            <translation>reset favorites</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Image Fill can only be used with placeholders.</source>
            <translation>Image Fill can only be used with placeholders.</translation>
        </message>
    </context>
    <context>
        <name>FacebookLoginWidget</name>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>An Error occured. Please try again!</source>
            <translation>An Error occured. Please try again!</translation>
        </message>
    </context>
    <context>
        <name>GooglePhotosLoginWidget</name>
        <message>
            <source>Callback received. Feel free to close this page</source>
            <translation>Callback received. Feel free to close this page</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>An Error occured. Please try again!</source>
            <translation>An Error occured. Please try again!</translation>
        </message>
    </context>
    <context>
        <name>General</name>
        <message>
            <source>Pages %1</source>
            <translation>Pages %1</translation>
        </message>
        <message>
            <source>Page %1</source>
            <translation>Page %1</translation>
        </message>
    </context>
    <context>
        <name>StartScreenWebviewPage</name>
        <message>
            <source>Achtung: Die neu ausgewählte Produkt-Kategorie lässt nicht gleich viele Seiten zu wie Ihr aktuelles Projekt! Wenn Sie die Kopie erstellen, werden am Buchende Seiten weggelassen.</source>
            <translation>Attention: the newly selected product category does not allow as many pages as your current project! If you create the copy, pages at the end of the book will be left out.</translation>
        </message>
        <message>
            <source>Achtung: Die neu ausgewählte Produkt-Kategorie muss mehr Seiten aufweisen als Ihr aktuelles Projekt beinhaltet! Wenn Sie die Kopie erstellen, werden am Buchende automatisch leere Seiten hinzugefügt, die Sie neu gestalten können.</source>
            <translation>Attention: the newly selected product category needs more pages than your current project contains! If you create the copy, empty pages that you can design will be added automatically at the end of the book.</translation>
        </message>
        <message>
            <source>Jetzt gestalten</source>
            <translation>Create now</translation>
        </message>
        <message>
            <source>Optionen ändern</source>
            <translation>Change options</translation>
        </message>
        <message>
            <source>giftboxes</source>
            <translation>Photobook with gift box</translation>
        </message>
        <message>
            <source>Show Projects</source>
            <translation>My projects</translation>
        </message>
        <message>
            <source>+%2 per Page</source>
            <translation>+%2 per page</translation>
        </message>
    </context>
    <context>
        <name>PdfCreationNavigationPage</name>
        <message>
            <source>Cancel</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Your Preview PDF will be created...</source>
            <translation>Your Preview PDF will be created...</translation>
        </message>
        <message>
            <source>Your project is being prepared for ordering...</source>
            <translation>Your project is being prepared for ordering...</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Next</translation>
        </message>
        <message>
            <source>Preparing...</source>
            <translation>Preparing...</translation>
        </message>
        <message>
            <source>Canceling...</source>
            <translation>Canceling...</translation>
        </message>
        <message>
            <source>Canceled</source>
            <translation>Canceled</translation>
        </message>
        <message>
            <source>Your Preview PDF has been saved successfully.</source>
            <translation>Your Preview PDF has been saved successfully.</translation>
        </message>
        <message>
            <source>Progress %1%</source>
            <translation>Progress %1%</translation>
        </message>
        <message>
            <source>An error occurred while creating the Preview PDF.</source>
            <translation>An error occurred while creating the Preview PDF.</translation>
        </message>
        <message>
            <source>An error occurred while creating the order file.</source>
            <translation>An error occurred while creating the order file.</translation>
        </message>
        <message>
            <source>Make sure you have enough free disk space.</source>
            <translation>Make sure you have enough free disk space.</translation>
        </message>
        <message>
            <source>Please restart the Software.</source>
            <translation>Please restart the Software.</translation>
        </message>
        <message>
            <source>Your shopping cart will remain unaffected.</source>
            <translation>Your shopping cart will remain unaffected.</translation>
        </message>
    </context>
    <context>
        <name>CartOrder</name>
        <message>
            <source>Unable to load cart</source>
            <translation>Unable to load cart</translation>
        </message>
        <message>
            <source>Your cart could not be restored</source>
            <translation>Your cart could not be restored</translation>
        </message>
        <message>
            <source>Unable to save Cart</source>
            <translation>Unable to save Cart</translation>
        </message>
        <message>
            <source>The cart could not be saved. Please check available diskspace and Write permissions in folder %1</source>
            <translation>The cart could not be saved. Please check available diskspace and Write permissions in folder %1</translation>
        </message>
    </context>
    <context>
        <name>CartItem</name>
        <message>
            <source>unit price: %1</source>
            <translation>unit price: %1</translation>
        </message>
    </context>
    <context>
        <name>AdditionalOptionsNavigationPage</name>
        <message>
            <source>Yes I want a giftbox.</source>
            <translation>Yes I want a giftbox.</translation>
        </message>
        <message>
            <source>So you want a giftbox ?</source>
            <translation>So you want a giftbox ?</translation>
        </message>
        <message>
            <source>Die exklusive Geschenkverpackung zum Fotobuch.</source>
            <translation>The exclusive gift box for the photo book.</translation>
        </message>
        <message>
            <source>Karton, mit einem eleganten schwarzen Papier kaschiert und Satinband. Grösse: 240 x 306 x 35 mm.</source>
            <translation>Cardboard covered with elegant black paper, with a satin ribbon. Size: 240 x 306 x 35 mm.</translation>
        </message>
        <message>
            <source>Ein ebenfalls schwarzes Satinband erleichtert das Entnehmen des Buches aus der Box.</source>
            <translation>A black satin ribbon makes it easy to take the book out of the box.</translation>
        </message>
        <message>
            <source>Giftbox</source>
            <translation>Giftbox</translation>
        </message>
    </context>
    <context>
        <name>CartItemWidget</name>
        <message>
            <source>added at %1 to the cart</source>
            <translation>added at %1 to the cart</translation>
        </message>
        <message>
            <source>total:</source>
            <translation>total:</translation>
        </message>
        <message>
            <source>%1.</source>
            <translation>%1.</translation>
        </message>
        <message>
            <source>Copies:</source>
            <translation>Copies:</translation>
        </message>
        <message>
            <source>Producttitle:</source>
            <translation>Product title:</translation>
        </message>
        <message>
            <source>Format:</source>
            <translation>Format:</translation>
        </message>
        <message>
            <source>%1 pages</source>
            <translation>%1 pages</translation>
        </message>
        <message>
            <source>Pagecount:</source>
            <translation>Page count:</translation>
        </message>
        <message>
            <source>No</source>
            <translation>No</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>Yes</translation>
        </message>
        <message>
            <source>remove position</source>
            <translation>remove position</translation>
        </message>
        <message>
            <source>Do you want to delete the position %1 from the cart?</source>
            <translation>Do you want to delete the position %1 from the cart?</translation>
        </message>
    </context>
    <context>
        <name>CartOrderTotalsWidget</name>
        <message>
            <source>Discounts will be considered on checkout.</source>
            <translation>Discounts will be considered on checkout.</translation>
        </message>
        <message>
            <source>Total:</source>
            <translation>Total:</translation>
        </message>
    </context>
    <context>
        <name>CartViewNavigationPage</name>
        <message>
            <source>Your shopping cart is empty.</source>
            <translation>Your shopping cart is empty.</translation>
        </message>
        <message>
            <source>Start Data Transfer</source>
            <translation>Start Data Transfer</translation>
        </message>
        <message>
            <source>Upload List</source>
            <translation>Upload List</translation>
        </message>
        <message>
            <source>Empty List</source>
            <translation>Empty List</translation>
        </message>
        <message>
            <source>remove all positions</source>
            <translation>remove all positions</translation>
        </message>
        <message>
            <source>Do you want to delete all the positions from the cart?</source>
            <translation>Do you want to delete all the positions from the cart?</translation>
        </message>
        <message>
            <source>Server Maintenance</source>
            <translation>Server Maintenance</translation>
        </message>
        <message>
            <source>Server Maintenance is active. Please try again later.</source>
            <translation>Server Maintenance is active. Please try again later.</translation>
        </message>
    </context>
    <context>
        <name>CheckCartNavigationPage</name>
        <message>
            <source>Close</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Check Online Cart</source>
            <translation>Check Online Cart</translation>
        </message>
    </context>
    <context>
        <name>IssueLabel</name>
        <message>
            <source>Please click on the Label to get to the Page causes the Error</source>
            <translation>Click the entry to go to the page that causes it</translation>
        </message>
    </context>
    <context>
        <name>IssueNavigationPage</name>
        <message>
            <source>Your project has Errors. A project with errors cant be ordered. Please go back to your project and correct the errors.</source>
            <translation>Your project has errors. A project with errors cannot be ordered. Please go back to your project and correct the errors.</translation>
        </message>
        <message>
            <source>A Warning descripes some minor issues. They can be ignored if you want to.</source>
            <translation>A warning describes minor issues. You may ignore them.</translation>
        </message>
        <message>
            <source>Return to project</source>
            <translation>Return to project</translation>
        </message>
        <message>
            <source>I have checked the project for possible errors and i want to order it.</source>
            <translation>I have checked the project for possible errors and I want to order it.</translation>
        </message>
        <message>
            <source>Add to cart</source>
            <translation>Add to cart</translation>
        </message>
        <message>
            <source>Error report</source>
            <translation>Error report</translation>
        </message>
    </context>
    <context>
        <name>OrderConfirmationNavigationPage</name>
        <message>
            <source>Upload successfull</source>
            <translation>Upload successful</translation>
        </message>
        <message>
            <source>Your order was uploaded successfully to %1. You will receive an order confirmation shortly per E-Mail.</source>
            <translation>Your order was uploaded successfully to %1. You will receive an order confirmation shortly by e-mail.</translation>
        </message>
        <message>
            <source>With clicking on the Button the cart will open in you standard browser.</source>
            <translation>Clicking the button opens the cart in your standard browser.</translation>
        </message>
        <message>
            <source>Open Online-Cart</source>
            <translation>Open Online-Cart</translation>
        </message>
        <message>
            <source>Order confirmation</source>
            <translation>Order confirmation</translation>
        </message>
        <message>
            <source>Payment error</source>
            <translation>Payment error</translation>
        </message>
        <message>
            <source>Unable to open Browser for your order.</source>
            <translation>Unable to open the browser for your order.</translation>
        </message>
    </context>
    <context>
        <name>PdfCreationOptionNavigationPage</name>
        <message>
            <source>I already optimzed my images. Please do not touch these.</source>
            <translation>I already optimized my images. Please do not touch them.</translation>
        </message>
        <message>
            <source>Your images will be automatically optimzed by data transfer.</source>
            <translation>Your images will be optimized automatically during the data transfer.</translation>
        </message>
        <message>
            <source>Please disable optimization only when... %1.</source>
            <translation>Please disable optimization only when... %1.</translation>
        </message>
        <message>
            <source>contrast and brightness will be adjusted by 12%</source>
            <translation>contrast and brightness will be adjusted by 12%</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Next</translation>
        </message>
        <message>
            <source>Image Optimization</source>
            <translation>Image Optimization</translation>
        </message>
        <message>
            <source>Images</source>
            <translation>Images</translation>
        </message>
        <message>
            <source>Your Images will NOT be optimzed. Do you want to proceed?</source>
            <translation>Your images will NOT be optimized. Do you want to proceed?</translation>
        </message>
        <message>
            <source>Your Images will be optimzed. Do you want to proceed?</source>
            <translation>Your images will be optimized. Do you want to proceed?</translation>
        </message>
    </context>
    <context>
        <name>PrestaHandler</name>
        <message>
            <source>An API error accoured. Please try again later</source>
            <translation>An API error occurred. Please try again later</translation>
        </message>
        <message>
            <source>Prepare Uploadlist...</source>
            <translation>Preparing the upload list...</translation>
        </message>
        <message>
            <source>Prepare Project %1 of %2...</source>
            <translation>Preparing project %1 of %2...</translation>
        </message>
    </context>
    <context>
        <name>SharedProjectOptionNavigationPage</name>
        <message>
            <source>Add my project (free of charge)</source>
            <translation>Add my project (free of charge)</translation>
        </message>
        <message>
            <source>Share my project</source>
            <translation>Share my project</translation>
        </message>
        <message>
            <source>With «Share my project» you can make your photo book available for people in your environment orderable. We generate a link and you can send it to any person who is interested in your book.</source>
            <translation>With «Share my project» you can make your photo book orderable for people around you. We generate a link that you can send to anyone interested in your book.</translation>
        </message>
        <message>
            <source>Learn more</source>
            <translation>Learn more</translation>
        </message>
    </context>
    <context>
        <name>TransferProgressWidget</name>
        <message>
            <source>Transfer Project Data to Online Cart</source>
            <translation>Transfer Project Data to Online Cart</translation>
        </message>
        <message>
            <source>This Progress takes a while. Do not urn off your machine and connect your notebook to power supply</source>
            <translation>This takes a while. Do not turn off your computer and connect your notebook to the power supply</translation>
        </message>
        <message>
            <source>Your Data is ready for upload. Please notice that address and payment data has moved to online cart. After Upload your will be redirected to the shopping cart</source>
            <translation>Your data is ready for upload. Address and payment data are entered in the online cart. After the upload you will be taken to the shopping cart</translation>
        </message>
    </context>
    <context>
        <name>UploadNavigationPage</name>
        <message>
            <source>Start upload</source>
            <translation>Start upload</translation>
        </message>
        <message>
            <source>Upload</source>
            <translation>Upload</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>Upload is in progress. You can not go back.</source>
            <translation>The upload is in progress. You cannot go back.</translation>
        </message>
        <message>
            <source>Prepare upload...</source>
            <translation>Preparing the upload...</translation>
        </message>
        <message>
            <source>Upload failed!</source>
            <translation>Upload failed!</translation>
        </message>
        <message>
            <source>Upload completed successfully.</source>
            <translation>Upload completed successfully.</translation>
        </message>
        <message>
            <source>Upload not started.</source>
            <translation>Upload not started.</translation>
        </message>
        <message>
            <source>Finalize upload...</source>
            <translation>Finalizing the upload...</translation>
        </message>
        <message>
            <source>Verifying...</source>
            <translation>Verifying...</translation>
        </message>
        <message>
            <source>Your Project Data is being transfered: %1 % (%2)</source>
            <translation>Your project data is being transferred: %1 % (%2)</translation>
        </message>
        <message>
            <source>Your Project Data is being transfered.</source>
            <translation>Your project data is being transferred.</translation>
        </message>
        <message>
            <source>An Error occoured while uploading your order. Please try again later.</source>
            <translation>An error occurred while uploading your order. Please try again later.</translation>
        </message>
    </context>
    <context>
        <name>WizardNavigationPage</name>
        <message>
            <source>Next</source>
            <translation>Next</translation>
        </message>
    </context>
    <context>
        <name>RecentProjectsNavigationPage</name>
        <message>
            <source>Projects</source>
            <translation>Projects</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Open</translation>
        </message>
        <message>
            <source>New Project...</source>
            <translation>New project...</translation>
        </message>
        <message>
            <source>last opened projects</source>
            <translation>Your 5 most recently used projects</translation>
        </message>
        <message>
            <source>all projects</source>
            <translation>All projects</translation>
        </message>
        <message>
            <source>No Project was opened,yet. Open a existing project from HDD or create a new one.</source>
            <translation>No “recently used project” found. Open an existing project on your computer or create a new one.</translation>
        </message>
    </context>
    <context>
        <name>StartScreenNewspage</name>
        <message>
            <source>New Product Infos</source>
            <translation>Tessaravond News</translation>
        </message>
    </context>
    <context>
        <name>GoogleAnalyticsOverlayWidget</name>
        <message>
            <source>I agree with data Protection.</source>
            <translation>I agree with the privacy policy</translation>
        </message>
        <message>
            <source>Quit Application</source>
            <translation>Quit application</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Next</translation>
        </message>
    </context>
    <context>
        <name>NoMasterThemepackOverlayWidget</name>
        <message>
            <source>Installation failure</source>
            <translation>Problem with the installation</translation>
        </message>
        <message>
            <source>It seems that your installtion is broken.</source>
            <translation>We have detected a problem with your installation.</translation>
        </message>
        <message>
            <source>Try reinstall</source>
            <translation>Please reinstall the application.</translation>
        </message>
        <message>
            <source>Download a new copy</source>
            <translation>Download again</translation>
        </message>
        <message>
            <source>Quit Application</source>
            <translation>Quit Application</translation>
        </message>
    </context>
    <context>
        <name>SystemPreferencesOverlayWidget</name>
        <message>
            <source>You have to go to settings</source>
            <translation>In order to use the Tessaravond software optimally, you must make the following system settings.</translation>
        </message>
        <message>
            <source>Show Settings</source>
            <translation>Open system preferences</translation>
        </message>
    </context>
    <context>
        <name>UpdateAvailableOverlayWidget</name>
        <message>
            <source>Update available</source>
            <translation>Update available</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Install Update</source>
            <translation>Install the update now</translation>
        </message>
        <message>
            <source>There is an update available. You will get notified.</source>
            <translation>An update is available and is downloaded automatically. Once the download is complete, you will be asked to install it.</translation>
        </message>
        <message>
            <source>No Update available</source>
            <translation>No update available</translation>
        </message>
        <message>
            <source>%1 %2 is currently the newest version available.</source>
            <translation>%1 %2 is the current version.</translation>
        </message>
        <message>
            <source>Checking for new Update. Please be patient.</source>
            <translation>The system checks whether a new version is available.</translation>
        </message>
        <message>
            <source>Downloading Update...</source>
            <translation>Update is downloading...</translation>
        </message>
        <message>
            <source>Verifying Update</source>
            <translation>Update is checked</translation>
        </message>
        <message>
            <source>Extracting Update</source>
            <translation>Installation is being prepared</translation>
        </message>
        <message>
            <source>Extracting Finished</source>
            <translation>The update is ready to be installed. Click on ‘Install update’ to restart the software and install the update. You can save your projects before doing so.</translation>
        </message>
        <message>
            <source>Install later</source>
            <translation>Install later</translation>
        </message>
        <message>
            <source>Installing Update</source>
            <translation>Install the update</translation>
        </message>
        <message>
            <source>Update successfull</source>
            <translation>Update successfull</translation>
        </message>
        <message>
            <source>Update success description</source>
            <translation>The update was successfully installed. Please restart the software to complete the process.</translation>
        </message>
        <message>
            <source>Restart software</source>
            <translation>Restart application</translation>
        </message>
        <message>
            <source>Update failed</source>
            <translation>Update failed</translation>
        </message>
        <message>
            <source>Udpate failed description</source>
            <translation>The update could not be installed. The installation will be attempted again the next time the software is started. If the error occurs repeatedly, please contact customer service (%1).</translation>
        </message>
    </context>
    <context>
        <name>StartScreenAutoFillPage</name>
        <message>
            <source>StartScreenAutoFillPageTitle</source>
            <translation>Your project is being created...</translation>
        </message>
        <message>
            <source>Ready</source>
            <translation>Finish</translation>
        </message>
        <message>
            <source>Back to product selection</source>
            <translation>Back to product selection</translation>
        </message>
    </context>
    <context>
        <name>ImagePickerOverlayWidget</name>
        <message>
            <source>to the editor</source>
            <translation>Next</translation>
        </message>
        <message>
            <source>back to image picker</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>%1 of %2 images selected</source>
            <translation>%1 of %2 images selected</translation>
        </message>
        <message>
            <source>You have not choosen the required images for this product.</source>
            <translation>You have not chosen the required number of images for this product.</translation>
        </message>
    </context>
    <context>
        <name>ImagePickerWidget</name>
        <message>
            <source>%1 Images are choosen</source>
            <translation>%1 images are chosen</translation>
        </message>
        <message>
            <source>The maximum is reached</source>
            <translation>The maximum is reached</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>Apply</translation>
        </message>
    </context>
</TS>
